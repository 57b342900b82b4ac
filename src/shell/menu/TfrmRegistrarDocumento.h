#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmRegistrarDocumento;
}

// The registry of help documents: number, base address, file name and
// description of a new document.  A modal child of the help-document link
// window.
class TfrmRegistrarDocumento : public QDialog {
public:
    explicit TfrmRegistrarDocumento(QWidget *parent = nullptr);
    ~TfrmRegistrarDocumento() override;

    // The caller key: "SelDocAyuda" when opened from the link window.
    QString Origen;

    std::unique_ptr<Ui::TfrmRegistrarDocumento> ui;

    // The base address offered for a new document: the setting
    // AYUDA_URL_BASE (by default the help site's address).
    static QString URLBase();

    void FormShow();
    void btnLimpiarClick();
    void btnGuardarClick();
    void btnSalirClick();

protected:
    void showEvent(QShowEvent *event) override;
};
