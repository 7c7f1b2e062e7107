#pragma once

#include <QFileDialog>

// Qt's file dialog, taking a typed name as the file-open dialogs of the tools'
// design do: a name without an extension that does not exist as typed gets
// the default extension before the dialog checks that the file exists ("brief"
// means "brief.dok", while "V-LISTE" is taken as it stands); where the file
// must exist, only when the completed name does. A missing file is reported in
// plain text, so that a name is shown as it is written.
class CompletingFileDialog : public QFileDialog {
public:
    CompletingFileDialog(QWidget* parent, QString defaultExt);

    void accept() override;

private:
    QString Completed(const QString& typed) const;
    bool Exists(const QString& typed) const;

    QString defaultExt_;
};
