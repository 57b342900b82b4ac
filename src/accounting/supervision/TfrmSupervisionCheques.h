#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmSupervisionCheques;
}
namespace qv::report {
class Report;
class TableConnection;
}  // namespace qv::report
struct PolizasCheques;

// "SUPERVISIÓN DE CHEQUES": the payments of one kind made from a bank
// account in a month (or the bank-charge movements of its statement), the
// entry each posted, the month's entries one after the other, and their
// printout through the cheque-entry template.
class TfrmSupervisionCheques : public MarcoReporte {
public:
    explicit TfrmSupervisionCheques(QWidget *parent = nullptr);
    ~TfrmSupervisionCheques() override;

    std::unique_ptr<Ui::TfrmSupervisionCheques> ui;

    int IDBancoCuenta = 0;
    QString NomBancoCuenta;  // "bank - account number"
    QString TipoCheque;
    QString ClaveCheque;
    qint64 IDCheque = 0;
    QString NumCheque;
    QString TituloTipo = QStringLiteral("POLIZA DE CHEQUE");

    void cbxNomBancoChange();
    void cbxAplicarAChange();
    void btnEjecutarClick();
    void CargarPolizasMes();
    void grdChequesSelectCell(int fila);
    void grdEdoCtaSelectCell(int fila);
    void btnRepChequesClick();
    void btnLimpiarClick();
    // "Seleccion individual" is chosen.
    bool Individual() const;
    // The ids of the payments marked in grdCheques, in list order.
    QList<qint64> Marcados() const;
    // The printout of the entries the printout button prints (the template
    // with its parameters, its rows in `filas`).
    void PreparaImpresion(qv::report::Report &reporte, qv::report::TableConnection &filas) const;

protected:
    void FormShow() override;

private:
    // Columns of the two lists.
    enum { FECHA = 1, NUMERO, IMPORTE, BENEFICIARIO, CONCEPTO, IDCHEQUE };
    enum { EC_FECHA = 1, EC_TIPO, EC_NUMERO, EC_REFERENCIA, EC_CARGO, EC_ABONO, EC_IDCHEQUE };
    bool EsEdoCta() const { return TipoCheque == QLatin1String("EDO CTA"); }
    PolizasCheques Parametros() const;
    void CargarCheques();
    void CargarEdoCta();
    void MuestraLista(bool edoCta);
    QStringList titulos() const;
    QStringList claves_;  // cheque-type keys parallel to cbxAplicarA
};

extern TfrmSupervisionCheques *frmSupervisionCheques;
