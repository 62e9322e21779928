// SPDX-License-Identifier: MIT
// The instructor's password in field 9: stored as a salted hash compared in
// capitals, the older scrambled form, and fields that admit no one.
#include "classdir/password.h"

#include <gtest/gtest.h>

#include "sim/sim_machine.h"

namespace clv {
namespace {

// The simulated machine's hasher: the real format at the least cost.
struct Password : ::testing::Test {
    SodiumHasher hasher{linked_sodium, HashCost::Minimum};
};

TEST_F(Password, StoredAsAHashAndComparedInCapitals) {
    Settings s;
    set_password(hasher, s, "clavitor");
    EXPECT_TRUE(password_is_hashed(s));
    EXPECT_EQ(s.password_scrambled.find("CLAVITOR"), std::string::npos);
    Settings back = parse_settings(format_settings(s));
    EXPECT_TRUE(check_password(hasher, back, "CLAVITOR"));
    EXPECT_TRUE(check_password(hasher, back, "Clavitor"));
    EXPECT_FALSE(check_password(hasher, back, "CLAVITO"));
    EXPECT_FALSE(check_password(hasher, back, ""));
    Settings again;
    set_password(hasher, again, "CLAVITOR");
    EXPECT_NE(again.password_scrambled, s.password_scrambled);  // salted
}

TEST_F(Password, OlderScrambledFieldStillAdmits) {
    // Filler '#', then each capital moved up by five: Q U O R B.
    Settings s;
    s.password_scrambled = "#VZTWG";
    EXPECT_FALSE(password_is_hashed(s));
    EXPECT_EQ(decode_scrambled_password(s.password_scrambled), "QUORB");
    EXPECT_TRUE(check_password(hasher, s, "quorb"));
    EXPECT_FALSE(check_password(hasher, s, "QUORBS"));
    // The command module upgrades it with the password admitted at the gate.
    set_password(hasher, s, "quorb");
    EXPECT_TRUE(password_is_hashed(s));
    EXPECT_TRUE(check_password(hasher, s, "QUORB"));
}

TEST_F(Password, AFieldThatIsNeitherAdmitsNoOne) {
    for (const char* field :
         {"", "#", "#F", "#fgh", "#FG H", "#FGHIJKLMNOPQR", "$argon2id$broken"}) {
        Settings s;
        s.password_scrambled = field;
        EXPECT_FALSE(decode_scrambled_password(field).has_value()) << field;
        for (const char* typed : {"", "A", "AB", "QUORB", "$ARGON2ID$BROKEN", "FGH"}) {
            EXPECT_FALSE(check_password(hasher, s, typed)) << field << " / " << typed;
        }
    }
}

// A hand-edited field 9 must not hold the gate for seconds or for ever.
TEST_F(Password, HashParametersOutOfBoundsAdmitNoOneAndAreNotComputed) {
    Settings good;
    set_password(hasher, good, "BOSS");
    EXPECT_EQ(password_field(good), PasswordField::Hash);
    // The salt and hash of the good field, behind other parameters.
    const std::string salt_and_hash =
        good.password_scrambled.substr(good.password_scrambled.find("p=1$") + 4);
    struct Case {
        std::string params;
        PasswordField kind;
    } cases[] = {
        {"$argon2id$v=19$m=65536,t=2,p=1$", PasswordField::Hash},
        {"$argon2id$v=19$m=262144,t=3,p=1$", PasswordField::Hash},
        {"$argon2id$v=19$m=4194304,t=2,p=1$", PasswordField::OutOfBounds},
        {"$argon2id$v=19$m=65536,t=4294967295,p=1$", PasswordField::OutOfBounds},
        {"$argon2id$v=19$m=65536,t=2,p=4$", PasswordField::OutOfBounds},
        {"$argon2id$v=19$m=4,t=2,p=1$", PasswordField::OutOfBounds},
        {"$argon2id$v=19$m=65536,t=0,p=1$", PasswordField::OutOfBounds},
        {"$argon2id$v=16$m=65536,t=2,p=1$", PasswordField::OutOfBounds},
        {"$argon2id$v=19$m=65536,t=2$", PasswordField::OutOfBounds},
        {"$argon2id$v=19$m=99999999999999999999999,t=2,p=1$", PasswordField::OutOfBounds},
        {"$argon2d$v=19$m=65536,t=2,p=1$", PasswordField::OutOfBounds},
    };
    for (const Case& c : cases) {
        Settings s;
        s.password_scrambled = c.params + salt_and_hash;
        EXPECT_EQ(password_field(s), c.kind) << c.params;
        if (c.kind == PasswordField::OutOfBounds) {
            EXPECT_FALSE(check_password(hasher, s, "BOSS")) << c.params;
        }
    }
    EXPECT_TRUE(check_password(hasher, good, "boss"));
}

// A field 9 over 255 characters (hand-edited, or damaged) does not fail the
// whole settings file: it reads as a password no one can type, which the
// gate names as unusable, and a save writes it back readable.
TEST_F(Password, AFieldOver255CharactersIsUnusableNotAFailure) {
    for (const std::string& field :
         {std::string(300, 'F'), "$argon2id$v=19$m=8,t=1,p=1$" + std::string(200000, 'A')}) {
        Settings s;
        s.password_scrambled = "placeholder";
        std::string line = format_settings(s);
        line.replace(line.find("placeholder"), 11, field);
        const Settings read = parse_settings(line);
        EXPECT_EQ(read.password_scrambled, field.substr(0, max_password_field));
        EXPECT_NE(password_field(read), PasswordField::Hash);
        EXPECT_NE(password_field(read), PasswordField::Scrambled);
        EXPECT_FALSE(check_password(hasher, read, "F"));
        EXPECT_EQ(read.file_tag, "QUORb");
        EXPECT_EQ(parse_settings(format_settings(read)), read);
    }
}

// What the real machine stores: libsodium's interactive cost, in the format the
// least-cost hasher of the tests reads too.
TEST_F(Password, TheRealCostMakesTheSameFormat) {
    SodiumHasher real(linked_sodium, HashCost::Interactive);
    Settings s;
    set_password(real, s, "boss");
    EXPECT_EQ(password_field(s), PasswordField::Hash);
    EXPECT_TRUE(s.password_scrambled.starts_with("$argon2id$v=19$m=65536,t=2,p=1$"))
        << s.password_scrambled;
    EXPECT_TRUE(check_password(real, s, "BOSS"));
    EXPECT_TRUE(check_password(hasher, s, "Boss"));
    EXPECT_FALSE(check_password(hasher, s, "BOS"));
    Settings least;
    set_password(hasher, least, "boss");
    EXPECT_TRUE(least.password_scrambled.starts_with("$argon2id$v=19$m=8,t=1,p=1$"))
        << least.password_scrambled;
    EXPECT_TRUE(check_password(real, least, "BOSS"));
}

}  // namespace
}  // namespace clv
