#include "purchases/TfrmAltaRecibosCon.h"

#include "shell/VentanasRegistro.h"

TfrmAltaRecibosCon *frmAltaRecibosCon = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaRecibosCon, frmAltaRecibosCon, QV_MODO(TipoProducto))

TfrmAltaRecibosCon::TfrmAltaRecibosCon(QWidget *parent) : TfrmAltaRecibos(true, parent) {}
