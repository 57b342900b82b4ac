#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QStringList>
#include <memory>

namespace Ui {
class TfrmSupervisionPresBan;
}

// "SUPERVISIÓN DE PRÉSTAMOS BANCARIOS": the months of a bank loan with a
// saved monthly payment in a year, and the diary entry the loan's movements
// of the chosen month make.  Reads only.
class TfrmSupervisionPresBan : public MarcoReporte {
public:
    explicit TfrmSupervisionPresBan(QWidget *parent = nullptr);
    ~TfrmSupervisionPresBan() override;

    std::unique_ptr<Ui::TfrmSupervisionPresBan> ui;

    int IDCuentaBanco = 0;
    QString NomBanco;
    int IDCuentaPrestamo = 0;
    QString NomCuentaPrestamo;
    int IDPrestamo = 0;

    void cbxNomBancoChange();
    void rgpTipoPlazoClick();
    void cbxNomCtaPrestamosChange();
    void btnEjecutarClick();
    void grdPrestamosSelectCell(int fila);

    // The hidden id lists of the two combos.
    QStringList IDsBanco, IDsSubCtaPres;

protected:
    void FormShow() override;

private:
    enum { MES = 1, TOTAL, ID, NUMMES, NOMMES };
    QStringList titulos() const;
};

extern TfrmSupervisionPresBan *frmSupervisionPresBan;
