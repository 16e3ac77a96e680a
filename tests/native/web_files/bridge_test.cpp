#include "shell/bridge.h"

#include <gtest/gtest.h>

namespace {

TEST(BridgeScript, CarriesTheKeyAndDefinesInvoke) {
    const std::string script = vurna::shell::bridge_script("0123abcdef");
    EXPECT_NE(script.find("const invokeKey = \"0123abcdef\";"), std::string::npos);
    EXPECT_EQ(script.find("@VURNA_INVOKE_KEY@"), std::string::npos);
    EXPECT_NE(script.find("\"__VURNA__\""), std::string::npos);
}

TEST(BridgeScript, RefusesAKeyThatCouldLeaveItsString) {
    // A quote or a line break would let the key end the string literal and run as script.
    for (const char* key : {"ab\"+alert(1)+\"", "ab\\", "ab\ncd", "ab</script>"}) {
        EXPECT_THROW(vurna::shell::bridge_script(key), std::invalid_argument) << key;
    }
}

} // namespace
