#include "outcome.h"

#include "card/card_count.h"
#include "charset/printable.h"
#include "standard_output.h"

#include <iostream>
#include <new>

void Outcome::Wrote(const std::string& from, const std::string& to, std::uint64_t cards)
{
    Out() << Printable(from) << " → " << Printable(to) << ": " << CardCount(cards) << "\n";
    Out().Flush();
}

void Outcome::Failed(const std::string& message)
{
    TellError(command_, message);
    status_ = 1;
}

void Outcome::Note(const std::string& message)
{
    TellError(command_, "Hinweis: " + message);
}

void Outcome::Failed(const std::exception& failure)
{
    Failed(FailureText(failure));
}

std::string FailureText(const std::exception& failure)
{
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return "Der Arbeitsspeicher reicht nicht aus; der Befehl wurde abgebrochen";
    return failure.what();
}

void TellError(const std::string& command, const std::string& message)
{
    std::cerr << "kartei" << (command.empty() ? "" : " ") << command << ": " << Printable(message)
              << std::endl;
}
