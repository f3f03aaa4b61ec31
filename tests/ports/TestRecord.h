#pragma once
// A record with one field of every kind the remote settings can fill.
#include "ports/RemoteSettingsClass.h"

namespace blob::test {

struct TestRecord : Hypercasual::Core::RemoteSettingsClass {
    bool Flag = true;
    std::int32_t Count = 10;
    float Ratio = 0.5f;
    std::string Name = "plain";
    std::vector<std::string> Names{"a", "b"};
    std::vector<std::int32_t> Steps{60, 50};

    std::string_view RemoteSettingsName() const override { return "TestRecord"; }
    void VisitFields(Hypercasual::Core::RemoteSettingsFields& f) override {
        f.Field("Flag", Flag);
        f.Field("Count", Count);
        f.Field("Ratio", Ratio);
        f.Field("Name", Name);
        f.Field("Names", Names);
        f.Field("Steps", Steps);
    }
};

}  // namespace blob::test
