#pragma once

namespace answerbook::testing {

// Form1 as the student sees it, written out here so that the window is
// checked against it rather than against the table that builds it: each
// control's name, kind, caption or first text, and place in twips from the
// top left corner of the client area (15 twips to a pixel at 96 dpi), in the
// order of their tab indices.

inline constexpr int kForm1WidthTwips = 10875;
inline constexpr int kForm1HeightTwips = 8595;

enum class Kind { Button, LargeTextBox, SmallTextBox, Label, PictureBox, ListBox };

struct ExpectedControl {
  const char* name;
  Kind kind;
  const char* caption;
  int left, top, width, height;
};

inline constexpr ExpectedControl kForm1Controls[] = {
    {"txt_question", Kind::LargeTextBox, "", 240, 720, 5175, 5255},
    {"txt_answer", Kind::LargeTextBox, "", 5640, 720, 5055, 5255},
    {"cmdNextQuestion", Kind::Button, "Next Question / Answer", 240, 0, 975, 735},
    {"cmd_enter_response", Kind::Button, "Enter Response", 5640, 240, 855, 495},
    {"Picture1", Kind::PictureBox, "", 240, 6080, 5175, 1375},
    {"Picture2", Kind::PictureBox, "", 5640, 6080, 5055, 1375},
    {"cmd_save_as_notes", Kind::Button, "Save as Notes", 6480, 240, 855, 495},
    {"cmd_Make_paragraph", Kind::Button, "Make Paragraph", 7320, 240, 975, 495},
    {"cmd_Make_Paragraph_question", Kind::Button, "Make Paragraph", 1200, 240, 855, 495},
    {"txt_paragraph_goback", Kind::SmallTextBox, "1", 3120, 240, 495, 495},
    {"lbl_paragraph_goback", Kind::Label, "# sentences previous", 2160, 240, 1095, 495},
    {"cmd_timerTrigger", Kind::Button, "Trigger Timer", 2400, 7560, 735, 495},
    {"List1", Kind::ListBox, "", 3120, 7680, 1695, 840},
    {"lbl_parameter(0)", Kind::Label, "Parameter 1", 5640, 7680, 900, 195},
    {"txt_parameter(0)", Kind::SmallTextBox, "1", 6720, 7680, 300, 285},
    {"lbl_parameter(1)", Kind::Label, "Parameter 2", 5640, 8160, 855, 195},
    {"txt_parameter(1)", Kind::SmallTextBox, "1", 6720, 8160, 300, 285},
    {"lbl_parameter(2)", Kind::Label, "Parameter 3", 7200, 7680, 1005, 195},
    {"txt_parameter(2)", Kind::SmallTextBox, "1", 8205, 7680, 300, 285},
    {"lbl_parameter(3)", Kind::Label, "Parameter 4", 7200, 8160, 900, 195},
    {"txt_parameter(3)", Kind::SmallTextBox, "1", 8205, 8160, 300, 285},
    {"cmd_displayCumulativeText", Kind::Button, "display everything", 3600, 240, 855, 495},
    {"cmd_display_note_file", Kind::Button, "display notes", 4440, 240, 975, 495},
    {"cmd_quit", Kind::Button, "quit program", 10200, 0, 735, 495},
    {"cmd_pend_exp", Kind::Button, "pend exp", 8640, 7560, 495, 375},
    {"cmd_next_picture", Kind::Button, "next picture", 1200, 7560, 855, 495},
    {"lbl_only_if_prompted", Kind::Label, "click only if prompted", 240, 7560, 855, 495},
    {"cmd_copy_picture", Kind::Button, "copy picture", 1200, 8160, 855, 495},
    {"cmd_clear_answer_box", Kind::Button, "clear box", 8280, 240, 855, 495},
};

}  // namespace answerbook::testing
