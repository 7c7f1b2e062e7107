#pragma once

#include "text/card_checks.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;

// The findings of a check below the table: a line that sums them up, then one
// entry for each finding. Clicking an entry reports the record it is about.
class FindingsPanel : public QWidget {
public:
    explicit FindingsPanel(QWidget* parent = nullptr);

    void Show(const std::vector<Finding>& findings);
    // The same under a summary of the caller's.
    void Show(const std::vector<Finding>& findings, const QString& summary);

    // Raised with the finding's record position when its entry is clicked.
    std::function<void(std::uint64_t position)> OnFindingClicked;

    QLabel* Summary;
    QListWidget* List;
};

// A finding as the panel lists it, with its position as `kartei pruefen` names it.
QString FindingText(const Finding& finding);
