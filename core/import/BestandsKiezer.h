// The file choice of the import dialog: the drive list, the folder list, the type list with its
// caption and the file list of the folder in focus filtered by the type's pattern. It reports
// what the user chose; what a choice means for the import is the dialog's business.
#pragma once

#include <QWidget>

class QComboBox;
class QListWidget;
class QVBoxLayout;

namespace kpw {

class BestandsKiezer : public QWidget {
    Q_OBJECT

public:
    explicit BestandsKiezer(QWidget* parent = nullptr);

    // Puts w under the file list, in the type's column.
    void voegToeOnderBestanden(QWidget* w);

    // Opens at the folder (or the nearest folder above it that exists; the home folder when it
    // is empty) with the type of that index selected (0 ADF, 1 XAF, 2 XAS; any other selects
    // none), without signals.
    void laden(const QString& startMap, int type);
    // The selected type: 0 ADF, 1 XAF, 2 XAS, -1 none.
    int typeIndex() const;
    // The selected entry of the folder list, else the folder it shows.
    QString mapInFocus() const;
    // The file's full path in the folder in focus, without a doubled separator.
    QString volledigPad(const QString& bestand) const;
    // The file selected in the file list; empty when none is.
    QString gekozenBestand() const;
    // Fills the file list with the files of the folder in focus that match the type.
    void vulBestanden();
    // The folder, type and file lists (the drive list is not among them).
    void zetInvoerAan(bool aan);
    void zetStationAan(bool aan);

signals:
    // The user chose another type.
    void typeGewijzigd();
    // The folder in focus changed and the file list shows its files.
    void mapGewijzigd();
    // A file was chosen, also by a click on the file that was already current.
    void bestandGekozen();
    void bestandDubbelGeklikt();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void vulMappen(const QString& map);
    void stationGewijzigd();
    void mapGeopend();

    QComboBox* m_drive = nullptr;
    QListWidget* m_mappen = nullptr;
    QComboBox* m_type = nullptr;
    QListWidget* m_bestanden = nullptr;
    QVBoxLayout* m_rechts = nullptr;
    QString m_mapPad;       // the folder list's own folder
    bool m_vullen = false;  // lists are being filled: their signals mean nothing
    int m_rijVoorKlik = -1; // the current file when the mouse went down
};

} // namespace kpw
