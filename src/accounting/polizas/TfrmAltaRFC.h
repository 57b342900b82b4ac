#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaRFC;
}

// "ALTA RFC": registers a counterpart's RFC (individual or company) or
// corrects the RFC and name of a registered one, and hands the RFC back to
// the window that opened it when it closes.
class TfrmAltaRFC : public QWidget {
public:
    explicit TfrmAltaRFC(QWidget *parent = nullptr);
    ~TfrmAltaRFC() override;

    std::unique_ptr<Ui::TfrmAltaRFC> ui;

    // Set by the opener before showing.
    QString Origen;
    QString TipoPersona;
    // The RFC to look up at once; afterwards the RFC being worked on, in the
    // stored form (a company's with a leading blank), handed back on close.
    QString RFCPropuesto;

    int idRFC() const { return idRFC_; }

    void FormCreate();
    void FormShow();
    void cbxTipoPersonaChange();
    void edtRFCFisicaKeyPress();
    void edtRFCMoralKeyPress();
    void btnGuardarClick();
    void btnLimpiarCajaClick();
    void btnHelpClick();
    // The hand-back; runs on every close.
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void modoLimpio();
    void buscaFisica();
    void buscaMoral();
    bool cargaRFC(const QString &rfc);

    int idRFC_ = 0;
    QString nombre_;
    bool listado_ = false;
};

extern TfrmAltaRFC *frmAltaRFC;
