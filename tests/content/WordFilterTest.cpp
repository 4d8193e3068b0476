#include "content/WordFilter.h"

#include <gtest/gtest.h>

namespace {

// The shipped blocklist blocks slurs and sexual words by their exact forms, and the words
// that merely start like one stay playable.
TEST(WordFilter, TheBlocklistTakesOffensiveWordsAndSparesTheirLookalikes) {
    const WordFilter filter(WordFilter::DefaultBlocklist());
    for (const char* word :
         {"wog", "yid", "sambo", "boong", "lubra", "raper", "poon", "perv", "boner", "tosser",
          "spunk", "cumming", "rimming", "sodomy", "fucking", "niggers", "retarded", "whores"}) {
        EXPECT_FALSE(filter.Playable(word)) << word;
    }
    for (const char* word : {"squawk", "niggle", "niggard", "retardant", "shittah", "cocky",
                             "pansy", "spit", "assess", "analog", "therapist", "scunthorpe"}) {
        EXPECT_TRUE(filter.Playable(word)) << word;
    }
}

TEST(WordFilter, APrefixBlocksWhatStartsWithItAWordOnlyItself) {
    const WordFilter filter({"tea*", "ate"});
    EXPECT_FALSE(filter.Playable("tea"));
    EXPECT_FALSE(filter.Playable("teal"));
    EXPECT_FALSE(filter.Playable("ate"));
    EXPECT_TRUE(filter.Playable("later"));
    EXPECT_TRUE(filter.Playable("eat"));
    EXPECT_TRUE(filter.Playable("ates"));
}

} // namespace
