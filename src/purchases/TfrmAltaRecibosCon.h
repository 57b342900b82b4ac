#pragma once

#include "purchases/TfrmAltaRecibos.h"

// "RECIBOS" of the companies whose receipts are made of concepts: the same
// receipt with quantity and price on each line, the fixed-concept catalogue,
// and for a travel agency the purchase the receipt bills, linked and posted
// with the save.
class TfrmAltaRecibosCon : public TfrmAltaRecibos {
public:
    explicit TfrmAltaRecibosCon(QWidget *parent = nullptr);
};

extern TfrmAltaRecibosCon *frmAltaRecibosCon;
