#pragma once

#include "payments/PanelPago.h"
#include "payments/Prestamos.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmPrestamos;
}

// The loan panels of the payment window, to employees and to others: each
// row lends an amount to a debtor (a subaccount of the kind's major account,
// picked in the row) under the number its sundry-debtor document gets.  The
// save checks the rows (RevisaPrestamos) and writes each document with its
// payment line and cargo (ContabilizarPrestamos) inside the payment's unit
// of work, so a refused payment leaves no document.
class TfrmPrestamos : public QGroupBox, public qv::payments::PanelPago {
public:
    ~TfrmPrestamos() override;

    enum Columna { cNombre = 1, cImporte = 2, cNumero = 3, cIDSubCta = 4, cIDDeudor = 5, cColumnas = 6 };
    std::unique_ptr<Ui::TfrmPrestamos> ui;
    int IDCtaMayor = 0;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    // The names offered in column 1 (a blank first, then the subaccounts by name).
    QStringList Nombres() const;
    // A name picked in a row: its subaccount in column 4.
    void EligeNombre(int fila, const QString &nombre);
    // Enter at the end of the grid: a row numbered after the nearest above.
    void AgregaFila();
    void EditingDone();
    void btnElimPresClick();
    void btnAltaDeudoresDivClick();
    QVector<qv::payments::FilaPrestamo> Filas() const;

protected:
    TfrmPrestamos(QWidget *parent, qv::payments::MarcoPago &marco, const qv::payments::ClasePrestamo &clase,
                  const QString &sufijo, const QString &columnaID, const QString &textoTotal);

private:
    qv::payments::MarcoPago &marco_;
    const qv::payments::ClasePrestamo &clase_;
    QString columnaID_;
    void PreparaGrid();
};

class TfrmPrestamosEmpleados : public TfrmPrestamos {
public:
    TfrmPrestamosEmpleados(QWidget *parent, qv::payments::MarcoPago &marco);
};

class TfrmPrestamosOtros : public TfrmPrestamos {
public:
    TfrmPrestamosOtros(QWidget *parent, qv::payments::MarcoPago &marco);
};
