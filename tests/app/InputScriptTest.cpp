/*
 * Feeds text to InputScript::Parse and checks both outcomes: the events it fills in when the whole
 * text is good, and the message it leaves when a line is bad. Both tests hand in a fresh vector
 * and string, so a result can't come from an earlier call. The second test is a table of texts,
 * each paired with the start of the message it must give.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace {

using blob::InputScript;
using blob::ScriptEvent;
using T = blob::PlatformEvent::Type;

TEST(InputScript, ReadsEveryKindOfLineInFrameOrderAndSkipsBlankOnes) {
    std::vector<ScriptEvent> events;
    std::string error;
    // The lines are out of order on purpose: 901 stands before 900, and 121 after both. The text
    // also has a \r\n ending, "type" ahead of "frame" and an unknown key, none of which may fail
    // the parse.
    ASSERT_TRUE(InputScript::Parse("{\"frame\":120,\"type\":\"down\",\"x\":540,\"y\":300}\n"
                                   "\n"
                                   "{\"frame\":901,\"type\":\"quit\"}\n"
                                   "{\"frame\":900,\"type\":\"focus\",\"value\":false}\r\n"
                                   "{\"type\":\"move\",\"frame\":121,\"x\":541.5,\"y\":300}\n"
                                   "{\"frame\":130,\"type\":\"up\",\"x\":541,\"y\":300,\"note\":\"ignored\"}\n",
                                   events, error))
        << error;
    // Stops the test here on a wrong count, since the loop below indexes five events.
    ASSERT_EQ(events.size(), 5u);
    const T types[] = {T::PointerDown, T::PointerMove, T::PointerUp, T::FocusLost, T::Quit};
    const std::int64_t frames[] = {120, 121, 130, 900, 901};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(events[i].event.type, types[i]);
        EXPECT_EQ(events[i].frame, frames[i]);
    }
    EXPECT_FLOAT_EQ(events[1].event.pixel.x, 541.5f);
}

TEST(InputScript, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"frame\":1,\"type\":\"up\",\"x\":1,\"y\":1}\n{\"frame\":2,\"type\":\"jump\"}", "line 2: unknown type \"jump\""},
        {"\n\n{\"frame\":2,\"type\":\"down\"", "line 3: not valid JSON"},
        {"[1]", "line 1: not a JSON object"},
        {"{\"type\":\"quit\"}", "line 1: \"frame\" must be a whole number from 0"},
        {"{\"frame\":-4,\"type\":\"quit\"}", "line 1: \"frame\" must be a whole number from 0"},
        {"{\"frame\":1.5,\"type\":\"quit\"}", "line 1: \"frame\" must be a whole number from 0"},
        {"{\"frame\":1,\"type\":\"down\",\"x\":\"540\",\"y\":3}", "line 1: \"x\" must be a number"},
        {"{\"frame\":1,\"type\":\"move\",\"x\":5}", "line 1: \"y\" must be a number"},
        {"{\"frame\":1,\"type\":\"focus\",\"value\":0}", "line 1: \"value\" of a focus event must be true or false"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, events, error)) << c.text;
        // rfind from position 0 matches only at the start, so a message may go on with further
        // detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

}  // namespace
