/*
 * Reads both answers from the window at each call, keeping no copy.
 */
#include "sales/factura/RespuestaVentanaFactura.h"

#include "sales/factura/TfrmAltaFacElecV33.h"

QString RespuestaVentanaFactura::Mensaje() const {
    return v.MensajeValidacion;
}

bool RespuestaVentanaFactura::HuboError() const {
    return v.HuboError;
}
