#pragma once

#include "pickers/TfrmBusquedaClaveProdServ.h"

// The company's list of carta porte goods keys, kept and searched as the
// product and service keys are (the same dialog over the goods catalogue);
// as it closes it refills the goods lists of the waybill or the invoice that
// opened it (ReceptorClaveProdServCP).
class TfrmBusquedaClaveProdServCP : public TfrmBusquedaClaveProdServ {
public:
    explicit TfrmBusquedaClaveProdServCP(QWidget *parent = nullptr);
    ~TfrmBusquedaClaveProdServCP() override;

    // A goods key to select in the caller's lists after the refill (the
    // openers leave it empty).
    QString ClaveSeleccionada;

    static const CatalogoClaves &ClavesCartaPorte();

protected:
    void Entrega(const QString &origen) override;
};

extern TfrmBusquedaClaveProdServCP *frmBusquedaClaveProdServCP;
