#pragma once

#include "sat/ServiciosSAT.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmConsultaPeticionesBuzonSAT;
}

// "CONSULTA PETICIONES PENDICENTES SAT": asks the stamping provider for the
// cancellation requests that issuers address to the company and that wait
// in its SAT mailbox, signing the request with the company's seal
// certificate and key, and shows the answer and the certificate used.
class TfrmConsultaPeticionesBuzonSAT : public QWidget {
public:
    explicit TfrmConsultaPeticionesBuzonSAT(QWidget *parent = nullptr);
    ~TfrmConsultaPeticionesBuzonSAT() override;

    std::unique_ptr<Ui::TfrmConsultaPeticionesBuzonSAT> ui;

    // The program's folder with its trailing separator; tests replace it.
    static std::function<QString()> CarpetaPrograma;

    enum Columna { colSel = 0, colUUID, colObservaciones, colAceptar, colRechazar, numColumnas };

    void FormCreate();
    void FormShow();
    void btnActualizarClick();
    void btnSalirClick();

    const QString &CarpetaCertificado() const { return RutaCertificado_; }
    const QString &TextoLlave() const { return LlavePem_; }
    const QString &TextoCertificado() const { return CertificadoPem_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CargarDatosPAC();
    void LeerLlave();
    // False when the certificate file could not be read as a certificate.
    bool LeerCertificado();
    void LlenaPeticiones(const QStringList &respuesta);

    QString TipoComprobante;
    QString RutaPrograma_, RutaCertificado_;
    QString RFCEmpresa_;
    qv::servicios::DatosPAC pac_;
    QString LlavePem_, CertificadoPem_;
    bool HayError_ = false;
    QString Errores_;
    bool mostrada_ = false;
};

extern TfrmConsultaPeticionesBuzonSAT *frmConsultaPeticionesBuzonSAT;
