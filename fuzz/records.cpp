// The readers of the program's records from JSON: content items, subjects, pupils, practice
// options and questions, video renditions. Each object of the input (the input itself, or the
// elements of a list) is given to every reader; a reader may refuse it with a text and nothing
// else. Where a record is written back, the written form must read as the same record: an item
// and a subject through their JSON, a video rendition through its map, a pupil through the
// store's encoding.

#include "FuzzSupport.h"

#include "models/Content.h"
#include "models/Subject.h"
#include "models/User.h"
#include "models/practice/Option.h"
#include "models/practice/Question.h"
#include "services/database/Adapters.h"
#include "services/database/RecordCodec.h"
#include "services/media/VideoQuality.h"

#include <algorithm>

using FuzzSupport::require;

namespace {

template <class T, class Read>
std::optional<T> tryRead(Read &&read)
{
    try {
        return read();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void readAll(const boost::json::object &map)
{
    if (const auto content = tryRead<Content>([&] { return Content::fromJSON(map); })) {
        const auto again = tryRead<Content>([&] { return Content::fromJSON(content->toJSON()); });
        require(again && *again == *content, "an item written as JSON reads back as the same item");
    }
    if (const auto subject = tryRead<Subject>([&] { return Subject::fromJson(map); })) {
        const auto again = tryRead<Subject>([&] { return Subject::fromJson(subject->toJson()); });
        require(again && *again == *subject, "a subject written as JSON reads back as the same subject");
    }
    if (const auto user = tryRead<User>([&] { return User::fromJson(map); })) {
        const auto again = tryRead<User>([&] { return decodeRecord<User>(encodeRecord(*user)); });
        require(again && *again == *user, "a pupil stored reads back as the same pupil");
    }
    tryRead<Option>([&] { return Option::fromMap(map); });
    if (const auto question = tryRead<Question>([&] { return Question::fromJSON(map); })) {
        // The shuffle moves the answer, never loses it.
        const bool answerShown = std::any_of(question->options.begin(), question->options.end(),
                                             [&](const Option &option) { return question->isAnsweredBy(option); });
        require(answerShown, "a question's answer is among its options");
    }
    const VideoQuality quality = VideoQuality::fromJson(map);
    require(VideoQuality::fromJson(quality.toMap()) == quality, "a rendition written as a map reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto input = FuzzSupport::json(FuzzSupport::bytes(data, size));
    if (!input)
        return 0;
    if (input->is_object())
        readAll(input->get_object());
    else if (input->is_array())
        for (const auto &element : input->get_array())
            if (element.is_object())
                readAll(element.get_object());
    return 0;
}
