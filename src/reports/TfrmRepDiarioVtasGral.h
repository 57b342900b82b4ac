#pragma once

#include "platform/money/Currency.h"
#include "reports/MarcoEstados.h"

#include <QString>
#include <memory>

namespace Ui {
class TfrmRepDiarioVtasGral;
}

// "DIARIO DE VENTAS GENERAL": the customer invoices and remissions of a
// period with their subtotal, IVA and total, grouped by branch, customer or
// seller when one is chosen, and with their product lines on request.  The
// documents are read with one query for the whole grid; it only reads.
class TfrmRepDiarioVtasGral : public MarcoEstados {
public:
    explicit TfrmRepDiarioVtasGral(QWidget *parent = nullptr);
    ~TfrmRepDiarioVtasGral() override;

    std::unique_ptr<Ui::TfrmRepDiarioVtasGral> ui;

    enum class Grupo { Ninguno, Sucursal, Cliente, Vendedor };

    QString NombreEmpresa;
    QString TipoVenta, TipoDocumento, TipoMoneda;
    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    // The general totals of the last summary run.
    qv::Currency TotalSubtotal, TotalIVA, TotalPagar;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    Grupo GrupoElegido() const;
    void btnEjecutarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // The grid's frame: titles, headings, one blank data row.
    void PreparaGrid();
    // The query of the chosen sale type, document type, currency, filters
    // and grouping, with its values bound.
    QString ArmaConsulta(bool detalle, QVariantHash &valores) const;

protected:
    void FormShow() override;

private:
    void PonPeriodo();
    void Llena(bool detalle);
};

extern TfrmRepDiarioVtasGral *frmRepDiarioVtasGral;
