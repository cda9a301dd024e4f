// Nothing of its own: the library exists so that the test programs' precompiled header is built
// once, with a test program's compile flags (cmake/Precompiled.cmake).
