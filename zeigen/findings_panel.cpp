#include "findings_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPositionRole = Qt::UserRole;

} // namespace

QString FindingText(const Finding& finding)
{
    return QString("Stelle %1: %2").arg(finding.position).arg(QString::fromStdString(finding.text));
}

FindingsPanel::FindingsPanel(QWidget* parent)
    : QWidget(parent), Summary(new QLabel(this)), List(new QListWidget(this))
{
    Summary->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Summary);
    layout->addWidget(List);
    // Activated covers Enter on an entry, as a click does.
    const auto report = [this](QListWidgetItem* item) {
        if (OnFindingClicked)
            OnFindingClicked(item->data(kPositionRole).toULongLong());
    };
    connect(List, &QListWidget::itemClicked, this, report);
    connect(List, &QListWidget::itemActivated, this, report);
}

void FindingsPanel::Show(const std::vector<Finding>& findings)
{
    if (findings.empty())
        Show(findings, "Die Prüfung hat nichts gefunden: die Kartei ist in Ordnung.");
    else if (findings.size() == 1)
        Show(findings, "Die Prüfung hat 1 Auffälligkeit gefunden:");
    else
        Show(findings, QString("Die Prüfung hat %1 Auffälligkeiten gefunden:").arg(findings.size()));
}

void FindingsPanel::Show(const std::vector<Finding>& findings, const QString& summary)
{
    List->clear();
    Summary->setText(summary);
    List->setVisible(!findings.empty());
    for (const Finding& finding : findings) {
        auto* item = new QListWidgetItem(FindingText(finding), List);
        item->setData(kPositionRole, QVariant::fromValue<qulonglong>(finding.position));
    }
}
