#pragma once

#include "taxes/MarcoDeterminacion.h"

#include <QHash>

#include <memory>

namespace Ui {
class TfrmRepPagoRefIVA;
}

// "DETERMINACION DEL IMPUESTO AL VALOR AGREGADO": the monthly IVA of the
// referenced provisional payment on the cash basis (acts paid and income
// collected in the month, by rate), by bank statement and by cheque issued,
// recorded month by month as declarations.
class TfrmRepPagoRefIVA : public MarcoDeterminacion {
public:
    explicit TfrmRepPagoRefIVA(QWidget *parent = nullptr);
    ~TfrmRepPagoRefIVA() override;

    std::unique_ptr<Ui::TfrmRepPagoRefIVA> ui;

    void CalculaIVA(QTableView *grid, bool edoCta);
    // IVA of operations with foreign suppliers and of loan charges paid by
    // cheque in a month, of the current company and branch.
    qv::Currency IVAOperacionesTerceros(int ejercicio, int mes, bool edoCta);
    qv::Currency IVAPrestamos(int ejercicio, int mes, bool edoCta);

protected:
    void FormShow() override;
    void Ejecuta() override;
    int RejillasPorCalcular() const override;
    void Calcula(QTableView *grid, bool edoCta) override { CalculaIVA(grid, edoCta); }
    void RecalculaColumna(QTableView *grid, int col) override;
    bool FilaNormalizada(int fila) const override;

private:
    // The rate of the rows the format labels "11%": the border rate of the
    // year, 11 % up to 2013 (LIVA art. 2, repealed from 2014) and the 8 % of
    // the northern and southern border stimulus after.
    int TasaFronteriza() const;
    // The rows of acts at the border rate, labelled with the year's rate.
    void RotulaTasaFronteriza(QTableView *grid);
    // The IVA withheld from suppliers the month before that a computed
    // column credits (LIVA art. 5 fr. IV), kept for its recomputation.
    QHash<const QTableView *, QHash<int, qv::Currency>> retenidoAcreditable_;
    void Escribe(QTableView *grid, int col, int fila, qv::Currency v);
    // Rows 100 to 149: the value details and the payment detail.
    void DetallePago(QTableView *grid, int col, qv::Currency dif, qv::Currency favor);
};

extern TfrmRepPagoRefIVA *frmRepPagoRefIVA;
