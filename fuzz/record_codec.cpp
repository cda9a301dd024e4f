// The store's decoder of every stored record type and of the JSON values inside them. The first
// byte of the input picks the record type (or a bare value), the rest is the stored form. A
// damaged form must be refused with a text; a form that decodes must encode to bytes that decode
// again to the same record, whose encoding is those bytes once more. For a bare value, stepping
// over it must end where reading it ended.

#include "FuzzSupport.h"

#include "services/database/Adapters.h"
#include "services/database/RecordCodec.h"
#include "services/database/ValueCodec.h"

using FuzzSupport::require;

namespace {

template <class T>
void roundTrip(QByteArrayView stored)
{
    T record;
    try {
        record = decodeRecord<T>(stored);
    } catch (const std::exception &) {
        return;
    }
    const QByteArray encoded = encodeRecord(record);
    T again;
    try {
        again = decodeRecord<T>(encoded);
    } catch (const std::exception &) {
        require(false, "an encoded record decodes");
    }
    // Bytes, not records, are compared: a real may be NaN, which equals nothing.
    require(encodeRecord(again) == encoded, "a record decoded from its encoding encodes to the same bytes");
}

void valueRoundTrip(QByteArrayView stored)
{
    boost::json::value value;
    qsizetype end = 0;
    try {
        ValueCodec::Decoder decoder(stored);
        value = decoder.json();
        end = decoder.position();
    } catch (const std::exception &) {
        return;
    }
    try {
        ValueCodec::Decoder skipper(stored);
        skipper.skipValue();
        require(skipper.position() == end, "stepping over a value ends where reading it ends");
    } catch (const std::exception &) {
        require(false, "a value that reads can be stepped over");
    }
    ValueCodec::Encoder encoder;
    encoder.json(value);
    try {
        ValueCodec::Decoder decoder(encoder.bytes());
        const auto again = decoder.json();
        require(decoder.atEnd(), "an encoded value is read to its end");
        ValueCodec::Encoder second;
        second.json(again);
        require(second.bytes() == encoder.bytes(), "a value decoded from its encoding encodes to the same bytes");
    } catch (const std::exception &) {
        require(false, "an encoded value decodes");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView stored(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 6) {
    case 0: roundTrip<Application>(stored); break;
    case 1: roundTrip<User>(stored); break;
    case 2: roundTrip<LocalReport>(stored); break;
    case 3: roundTrip<CategoryLocalReport>(stored); break;
    case 4: roundTrip<SubjectLocalReport>(stored); break;
    default: valueRoundTrip(stored); break;
    }
    return 0;
}
