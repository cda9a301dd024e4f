#pragma once

// The reactions that cross layers, connected in one place. The lower layers offer callbacks and
// signals and know nothing of what reacts to them; only here do they meet the layers above.
// Start-up connects them once the registry is filled (tests do the same in their sandbox).
namespace CompositionRoot {

// An expired sign-in that signed the pupil out leads back to the splash screen; a damaged store
// file set aside shows its message in the message bar; the first video player loads the playback
// backend.
void connectLayers();
// Undoes connectLayers (tests, between sandboxes).
void disconnectLayers();

} // namespace CompositionRoot
