// Makes the same edits as a browser test makes with keys on the page, through
// the editing model that the desktop viewer edits with (its window tests
// check that its keys give the model's result), and saves the file: the
// desktop's bytes for the browser test to compare the page's download with.
//   kt_edit_replay OUTPUT < EDITS
// One edit a line, its parts split by tabs; "\n" in a text is a line break:
//   open FILE | new VORN HINTEN          (first)
//   side PLACE vorn|hinten TEXT | insert PLACE | remove PLACE
//   move PLACE STEP | undo | redo | replace FIND BY CASE(0/1) vorn|hinten|beide
#include "edit/edited_file.h"

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Parts(const std::string& line)
{
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, '\t');) {
        for (std::size_t at = part.find("\\n"); at != std::string::npos; at = part.find("\\n", at + 1))
            part.replace(at, 2, "\n");
        parts.push_back(part);
    }
    return parts;
}

std::size_t Place(const std::string& text)
{
    return static_cast<std::size_t>(std::stoul(text));
}

void Apply(EditedCards& cards, const std::vector<std::string>& edit)
{
    const std::string& what = edit.at(0);
    if (what == "side")
        cards.SetSide(Place(edit.at(1)), edit.at(2) == "hinten" ? Side::Hinten : Side::Vorn, edit.at(3));
    else if (what == "insert")
        cards.Insert(Place(edit.at(1)));
    else if (what == "remove")
        cards.Remove({Place(edit.at(1))});
    else if (what == "move")
        cards.Move({Place(edit.at(1))}, std::stoi(edit.at(2)));
    else if (what == "undo")
        cards.Undo();
    else if (what == "redo")
        cards.Redo();
    else if (what == "replace") {
        EditEffect effect;
        cards.Replace(
            {edit.at(1), edit.at(2), edit.at(3) == "0", edit.at(4) != "hinten", edit.at(4) != "vorn"},
            &effect);
    } else
        throw std::invalid_argument("unknown edit: " + what);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: kt_edit_replay OUTPUT < EDITS\n";
        return 2;
    }
    try {
        std::optional<EditedFile> file;
        for (std::string line; std::getline(std::cin, line);) {
            if (line.empty())
                continue;
            const std::vector<std::string> edit = Parts(line);
            if (edit.at(0) == "open")
                file.emplace(EditedFile::Open(SystemFiles(), edit.at(1)));
            else if (edit.at(0) == "new")
                file.emplace(EditedFile::New(edit.at(1), edit.at(2)));
            else
                Apply(file.value().Cards(), edit);
        }
        file.value().SaveAs(SystemFiles(), argv[1]);
    } catch (const std::exception& failure) {
        std::cerr << "kt_edit_replay: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
