#pragma once

#include "documents/ComplementosCFDIVenta.h"
#include "sales/factura/RespuestaVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

// The electronic document of the invoice window: the 4.0 and 3.3
// builders, the stamping road and its stores, and the complements (local
// taxes, detallista, notaries, foreign trade, carta porte) as the document
// and the save state them.
class CFDIFactura : public RespuestaVentanaFactura {
public:
    explicit CFDIFactura(TfrmAltaFacElecV33 &ventana) : RespuestaVentanaFactura(ventana), w(ventana) {}

    bool GenerarCFDIFactura();
    bool GenerarCFDI40(bool timbrar);
    bool GenerarCFDI33(bool timbrar);
    bool GenerarCFDI(bool v40, bool timbrar);
    // The document the CFDI states: a saved invoice as its save stored it,
    // one not saved yet (a preview) as captured.
    std::optional<qv::documents::DocumentoVenta> DocumentoFactura(bool v40);
    qv::documents::DocumentoVenta DocumentoCapturado(bool v40);
    // The stamping road's settings and stores, shared by the save and by a
    // stamp given later.
    qv::documents::TimbradoCFDI::Opciones OpcionesTimbrado(const QString &version) const;
    void ConectarAlmacenes(qv::documents::TimbradoCFDI &road);
    void OfrecerTimbrado();
    bool TimbrarGuardada();
    bool RegistrarTimbrePendiente();
    bool RegistrarDatosTimbre(const QString &version);
    void TomarTimbre(const qv::documents::TimbradoCFDI &road);
    // What a build left in the road, as the window keeps it for the print,
    // the mail and the checks: the original string sealed, the document's
    // base name in the output folder and its unstamped file.
    void TomarArchivos(const qv::documents::TimbradoCFDI &road);
    // The notaries' complement as the tab holds it (a preview's).
    qv::documents::NotariosCFDI NotariosCapturados() const;
    // The foreign-trade complement as the tab holds it (a capture not saved
    // yet, or one saved before its addresses were kept), its goods' dollars
    // those DolaresComercioExteriorCuadran worked.
    qv::documents::ComercioExteriorCFDI ComercioExteriorCapturado() const;
    // Every good of the foreign-trade complement names one of the document's
    // concepts by its NoIdentificacion; false, with the goods named in
    // MensajeValidacion, when one does not.
    bool MercanciasConConcepto(const qv::documents::DocumentoVenta &documento);
    // The goods' dollars worked from the document's concepts and rates; false
    // (and the message) when a typed value or the typed total differs.
    bool DolaresComercioExteriorCuadran(const qv::documents::DocumentoVenta &documento);
    // The same check before the save, against the numbers the lines will
    // state once saved: a catalogue concept's own, a new concept's as the
    // save will settle it (its proposal while free, else the next).  It
    // passes, leaving the verdict to the document's build, when the lines
    // state their stored detail's id or a new concept's code is not a number
    // (which the save refuses on its own).
    bool MercanciasConConceptoAlGuardar();
    bool MercanciasEnConceptos(const QSet<QString> &conceptos);
    // Each complement as the save stores it, described from the capture.
    qv::documents::NotariosFactura NotariosAGuardar() const;
    qv::documents::ComercioExteriorFactura ComercioExteriorAGuardar() const;
    // False (with the reason in MensajeValidacion) when a location has no type.
    bool CartaPorteAGuardar(qv::documents::CartaPorteFactura &c);
    // The carta porte's rows as the captures hold them; the locations are
    // false (with the reason in MensajeValidacion) when one has no type.
    bool UbicacionesCartaPorte(qv::documents::CartaPorteFactura &filas);
    void MercanciasCartaPorte(qv::documents::CartaPorteFactura &filas) const;
    void AutotransporteCartaPorte(qv::documents::CartaPorteFactura &filas) const;
    void FiguraTransporteCartaPorte(qv::documents::CartaPorteFactura &filas) const;
    // The complements the capture carries, as the save stores them; a
    // complement it cannot describe leaves its reason in `error`.
    qv::documents::ComplementosFactura ComplementosAGuardar();

private:
    TfrmAltaFacElecV33 &w;
};
