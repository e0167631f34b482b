#include <gtest/gtest.h>

#include "game/extension.h"

namespace {

struct CasExtension {
    const char* nom;
    const char* extension;
    bool image, son, video;
};

// Upper-case letters only among A-Z are lowered; the dot comes from the last
// one after the last folder separator; substrings decide the lists.
const CasExtension casExtensions[] = {
    {"tone.WAV", ".wav", false, true, false},
    {"clip.mpeg", ".mpeg", false, false, true},
    {"clip.MpG", ".mpg", false, false, true},
    {"photo.JPG", ".jpg", true, false, false},
    {"photo.jpeg", ".jpeg", true, false, false},
    {"photo.png", ".png", false, false, false},
    {"son.ogg", ".ogg", false, false, false},
    {"sans", "", false, false, false},
    {"", "", false, false, false},
    {"a.b.c.Gif", ".gif", true, false, false},
    // In both the sound and the video lists.
    {"x.mp", ".mp", false, true, true},
    {"x.m", ".m", false, true, true},
    {"x.w", ".w", false, true, true},
    {"x.wm", ".wm", false, true, true},
    {"x.", ".", true, true, true},
    // A dot in a folder name is not an extension.
    {"dossier.v1\\son", "", false, false, false},
    {"dossier.v1/son", "", false, false, false},
    {"dossier\\son.wma", ".wma", false, true, false},
    // Letters outside A-Z keep their case (Windows-1252 \xC9 is E acute).
    {"x.\xC9WAV", ".\xC9wav", false, false, false},
    // Whole-list substrings spanning two entries still occur.
    {"x.wav.m", ".m", false, true, true},
};

TEST(Extension, ExtensionAndLists)
{
    for (const auto& c : casExtensions) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(game::extension(c.nom), QByteArray(c.extension));
        EXPECT_EQ(game::extensionDans(c.nom, game::extensionsImages), c.image);
        EXPECT_EQ(game::extensionDans(c.nom, game::extensionsSons), c.son);
        EXPECT_EQ(game::extensionDans(c.nom, game::extensionsVideos), c.video);
    }
}

} // namespace
