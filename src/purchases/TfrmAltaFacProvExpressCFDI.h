#pragma once

#include "purchases/VentanaCompraExpress.h"

#include <memory>

namespace Ui {
class TfrmAltaFacProvExpressCFDI;
}

// "REGISTRO DE COMPRAS EXPRESS" of a company that is a natural person: a
// month of supplier invoices typed or read from their CFDI into one grid and
// saved under the month's purchases entry.  It withholds nothing; its
// operation chooses the supplier type and the expense accounts.
class TfrmAltaFacProvExpressCFDI : public VentanaCompraExpress {
public:
    explicit TfrmAltaFacProvExpressCFDI(QWidget *parent = nullptr);
    ~TfrmAltaFacProvExpressCFDI() override;

    std::unique_ptr<Ui::TfrmAltaFacProvExpressCFDI> ui;

protected:
    QStringList Operaciones() const override;
    QStringList Monedas() const override;
    void TipoDeOperacion(const QString &operacion) override;
    QStringList Columnas() const override;
    QStringList CeldasDeFila(const FilaCompraExpress &f) const override;
    int PrimeraColumnaImporte() const override { return 11; }
    void MuestraTotales() override;
    QStringList ColumnasLibro() const override;
    QVariantList CeldasLibro(const FilaCompraExpress &f) const override;
};

extern TfrmAltaFacProvExpressCFDI *frmAltaFacProvExpressCFDI;
