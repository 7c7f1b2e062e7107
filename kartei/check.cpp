// pruefen: what keeps the tools from trusting a card file, file by file,
// each read a block at a time and its findings written as they are found.
#include "card/card_count.h"
#include "charset/printable.h"
#include "commands.h"
#include "outcome.h"
#include "sources.h"
#include "standard_output.h"
#include "text/card_checks.h"

#include <algorithm>

int CheckCommand(FileLayer& files, const Call& call)
{
    Outcome outcome("pruefen");
    for (const std::string& name : SourcesOf(files, call, outcome)) {
        try {
            ScopedFile file(files, files.OpenSource(name));
            const std::uint64_t size = files.Size(*file);
            Out().RefuseOnto(files.Identity(*file), name);
            const std::string shown = Printable(name);
            bool found = false;
            std::vector<Finding> findings;
            const auto show = [&] {
                for (const Finding& finding : findings)
                    Out() << shown << ", Stelle " << finding.position << ": " << finding.text << "\n";
                found = found || !findings.empty();
                findings.clear();
            };
            // Records past those the card numbers count are read by no tool,
            // so they are left unread too.
            const std::uint64_t records = size / kCardSize;
            CardChecker checker;
            ForEachRecord(files, *file, std::min(records, kMaxRecords),
                          [&](std::uint64_t position, const TKarte& karte) {
                              checker.Check(position, karte, findings);
                              show();
                          });
            file.Close();
            CardChecker::CheckSize(records, size % kCardSize, findings);
            show();
            if (found)
                outcome.Fail();
            else
                Out() << shown << ": in Ordnung, " << CardCount(CardsIn(records)) << "\n";
            Out().Flush();
        } catch (const std::exception& failure) {
            outcome.Failed(failure);
        }
    }
    return outcome.Status();
}
