#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QDate>
#include <memory>

namespace Ui {
class TfrmRepEdoCtaBancos;
}

// "ESTADOS CUENTA BANCOS": the movements of one bank account as the books
// hold them (date, reference, customer or payee, deposits, payments and a
// running balance), for a range of months of a year or up to a date.  The
// rows come from the database's statement-from-the-books procedure.  Read
// only.
class TfrmRepEdoCtaBancos : public MarcoReporte {
public:
    explicit TfrmRepEdoCtaBancos(QWidget *parent = nullptr);
    ~TfrmRepEdoCtaBancos() override;

    std::unique_ptr<Ui::TfrmRepEdoCtaBancos> ui;

    int IDCuentaBanco = 0;
    QString NomCuentaBanco;
    int MesInicial = 0, MesFinal = 0;
    QDate Fecha;

    void rgpTipoPeriodoClick();
    void cbxNomBancoChange();
    // Reads the date field into Fecha; false (told) for a text that is no date.
    bool edtFechaExit();
    void btnEjecutarClick();
    void LlenaEstadoCuenta();
    QString ArmaTitulo() const;
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void grdEdoCtaSelectCell(int fila);

protected:
    void FormShow() override;

private:
    QString TipoBusqueda() const;
};

extern TfrmRepEdoCtaBancos *frmRepEdoCtaBancos;
