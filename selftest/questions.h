#pragma once

namespace lumask {

// The fourteen questions of the test, with their choices and the key.
// Blanks at the start or end of a text, and double blanks, belong to it.

struct Question
{
    const char *text;       // shown in the question label
    const char *choices[3]; // choices 2, 3 and 4
    const char *choice5;    // only questions 6, 7 and 8 set choice 5
    int key;                // the choice (1 to 5) that is the right answer
};

constexpr int QuestionCount = 14;

// Question k, 1 to 14.
const Question &question(int k);

} // namespace lumask
