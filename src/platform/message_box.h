#pragma once
// Where the program tells the user something or asks a yes/no question: a plain
// box with one OK button, or a confirmation box with Yes and No. The Qt layer
// shows them; tests record and answer them. Texts are passed exactly as they are
// to appear; they may hold carriage returns and line feeds, and their spaces
// belong to them.

#include <string>
#include <string_view>
#include <vector>

namespace quor {

class message_box {
public:
    virtual ~message_box() = default;
    // Returns when the user has closed the box.
    virtual void show_message(std::string_view text) = 0;
    // True only for Yes.
    virtual bool ask_yes_no(std::string_view text) = 0;
};

// Keeps what it is told, to be told later or as part of another message;
// answers every question No.
class collected_messages final : public message_box {
public:
    void show_message(std::string_view text) override { texts.emplace_back(text); }
    bool ask_yes_no(std::string_view text) override {
        show_message(text);
        return false;
    }
    // Tells them all, in order, to `messages`.
    void tell(message_box& messages) const {
        for (const std::string& text : texts) messages.show_message(text);
    }

    std::vector<std::string> texts;
};

}  // namespace quor
