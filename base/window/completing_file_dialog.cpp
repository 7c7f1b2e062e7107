#include "window/completing_file_dialog.h"

#include "window/file_names.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include <utility>

CompletingFileDialog::CompletingFileDialog(QWidget* parent, QString defaultExt)
    : QFileDialog(parent), defaultExt_(std::move(defaultExt))
{
}

namespace {

// Several names in quotes, or a name that starts from the home folder or the
// environment: Qt's dialog reads these itself.
bool ReadByQt(const QString& typed)
{
    return typed.isEmpty() || typed.contains('"') || typed.startsWith('~') || typed.startsWith('$');
}

} // namespace

bool CompletingFileDialog::Exists(const QString& typed) const
{
    return SystemFiles().IdentityOf(NativeFileName(directory().absoluteFilePath(typed))).has_value();
}

QString CompletingFileDialog::Completed(const QString& typed) const
{
    if (defaultExt_.isEmpty() || ReadByQt(typed))
        return typed;
    if (QFileInfo(typed).fileName().contains('.') || Exists(typed))
        return typed;
    const QString completed = typed + '.' + defaultExt_;
    if (fileMode() == ExistingFile && !Exists(completed))
        return typed;
    return completed;
}

void CompletingFileDialog::accept()
{
    auto* nameEdit = findChild<QLineEdit*>("fileNameEdit");
    if (!nameEdit) {
        QFileDialog::accept();
        return;
    }
    const QString chosen = Completed(nameEdit->text());
    if (chosen != nameEdit->text())
        nameEdit->setText(chosen);

    // Qt's own message would show a name like "<b>x" in bold.
    const QString name = QFileInfo(chosen).fileName();
    if (fileMode() == ExistingFile && !ReadByQt(chosen) && !name.isEmpty() && !Exists(chosen)) {
        QMessageBox missing(
            QMessageBox::Warning, windowTitle(),
            tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(name),
            QMessageBox::Ok, this);
        missing.setTextFormat(Qt::PlainText);
        missing.exec();
        return;
    }
    // A name that is no UTF-8 on disk (a file the program was started with)
    // is shown as text that Qt's own check would not find.
    if (fileMode() == ExistingFile && !ReadByQt(chosen)
        && !QFileInfo::exists(directory().absoluteFilePath(chosen))) {
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}
