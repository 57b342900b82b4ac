#pragma once

#include "payments/PanelPago.h"
#include "payments/Prestamos.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmPrestamosBancarios;
}

// The panel paying bank-loan instalments: the loan term and the bank list
// the bank's open loans, earliest due first; each row takes the capital,
// interest, default interest, others and IVA paid.  The save checks the rows
// (RevisaPrestamosBancarios) and registers and posts each instalment
// (ContabilizarPrestamosBancarios).
class TfrmPrestamosBancarios : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmPrestamosBancarios(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmPrestamosBancarios() override;

    enum Columna {
        cNumero = 1,
        cFecha,
        cVence,
        cPrestamo,
        cCapital,
        cInteres,
        cMoratorios,
        cOtros,
        cIVA,
        cTotal,
        cIDPrestamo,
        cPorcIVA,
        cIVAInt,
        cIVAMora,
        cIVAOtros,
        cColumnas
    };
    std::unique_ptr<Ui::TfrmPrestamosBancarios> ui;
    int IDCtaPrestamosBancarios = 0, IDSubCtaPrestamoBancario = 0;
    QString TipoPlazo;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void rgpTipoPlazoClick();
    void cbxPresBanChange();
    // A row's parts edited: its IVA, total and IVA rate.
    void CalculaFila(int fila);
    void EditingDone();
    QVector<qv::payments::FilaPrestamoBancario> Filas() const;

private:
    qv::payments::MarcoPago &marco_;
    void PreparaGrid();
};
