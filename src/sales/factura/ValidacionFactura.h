#pragma once

#include "data/EmisorAdelantado.h"
#include "data/LecturasFactura.h"
#include "sales/factura/RespuestaVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

#include <optional>

// The checks of the invoice window: the tabs' checks before moving on,
// the complements' and the carta porte's, and every check that runs before
// an invoice is written.  Each reads the capture from the window's form
// and blocks and leaves its reason in MensajeValidacion.
class ValidacionFactura : public RespuestaVentanaFactura {
public:
    explicit ValidacionFactura(TfrmAltaFacElecV33 &ventana) : RespuestaVentanaFactura(ventana), w(ventana) {}

    // The complement checks before saving: true when they found errors.
    bool ValidarNotarios();
    bool ValidarComercioExterior();
    // The carta porte's checks, one per part of its capture.
    bool ValidarCartaPorte();
    bool ValidarUbicaciones();
    bool ValidarTotalesMercancias();
    bool ValidarMercancias();
    bool ValidarAutotransporte();
    bool ValidarOperador();
    bool ValidarUbicacion();
    bool ValidarMercancia();
    // The six checks of the save command, in order; false with
    // MensajeValidacion when one refuses.
    bool ValidarCartaPorteAlGuardar();
    // Checks before moving on and before saving.
    bool ValidarPantallaPrincipal();
    bool ValidarDetalle();
    bool ValidarCFDIRelacionados();
    bool ValidarCliente();
    // `nombresLeidos`: the fixed names of the lines' accounts already read.
    // `sinRetenciones`: the list of exempt RFCs as the save's reads found it.
    bool ValidarDetalleAlGuardar(const QHash<int, QString> *nombresLeidos = nullptr,
                                 const qv::data::RFCSinRetenciones *sinRetenciones = nullptr);
    // Appends the row's retention reasons to the window's message.
    bool ValidarRetencionesFila(int fila);
    // The reasons the row's withholdings are refused with ("" when they pass).
    QString RetencionesFila(int fila) const;
    int IDTipoRelacionFila(int fila) const;
    // Every check that runs before an invoice is written, in order; false
    // (with MensajeValidacion, or a message box where said) when one refuses.
    // `emisor`: where the company and branch the save's header reads are read
    // ahead, with the checks' reads (held by the caller until the save is done).
    bool ValidarFacturaAlGuardar(std::optional<qv::data::EmisorAdelantado> *emisor = nullptr);
    bool ValidarRFCCliente();

private:
    TfrmAltaFacElecV33 &w;
};
