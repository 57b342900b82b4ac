/*
 * Writes the notaries', foreign-trade and carta porte records of an invoice, in that order,
 * through the shared func object. Each complement's header row goes in first, because the id it
 * returns is the key its detail rows are stored under. A result of zero or less counts as a
 * refusal and ends the work at once. Nothing here undoes the rows already written, so the caller's
 * unit of work has to cover the whole call. The ids obtained on the way are left in the
 * ComplementosGuardados the caller passes.
 */
#include "documents/ComplementosFactura.h"

#include "documents/IdentificadoresCP.h"
#include "platform/db/StoredProc.h"

namespace qv::documents {

namespace {

bool registraNotarios(int idFactura, const NotariosFactura &n, ComplementosGuardados &g) {
    g.idFacturaNotario =
        func->AltaFacturaNotarios(idFactura, n.idNotario, n.numInstrumento, n.fechaFirma, n.montoOperacion,
                                  n.subtotal, n.iva, n.coproSocConyugalE, n.coproSocConyugalA);
    // The id stays in g even if a property or a person is refused later, so a positive id alone
    // does not mean the complement was stored whole.
    if (g.idFacturaNotario <= 0) return false;
    for (const NotariosFactura::Inmueble &i : n.inmuebles)
        if (func->AltaFacturaNotariosInmuebles(g.idFacturaNotario, i.tipoInmueble, i.calle, i.numExterior,
                                               i.numInterior, i.colonia, i.localidad, i.referencia, i.municipio,
                                               i.idEntidadSAT, i.pais, i.codigoPostal) <= 0)
            return false;
    using Alta = int (Tfunc::*)(int, const QString &, const QString &, const QString &, const QString &,
                                const QString &, Currency);
    // Pairs each side's persons with the method that stores them, so one loop serves both. Both
    // methods must keep the signature of Alta for this table to compile.
    const std::pair<const std::vector<NotariosFactura::Persona> *, Alta> lados[] = {
        {&n.enajenantes, &Tfunc::AltaFacturaNotariosEnajenantes},
        {&n.adquirientes, &Tfunc::AltaFacturaNotariosAdquirientes},
    };
    for (const auto &[personas, alta] : lados)
        for (const NotariosFactura::Persona &p : *personas)
            if ((func->*alta)(g.idFacturaNotario, p.nombre, p.apPaterno, p.apMaterno, p.rfc, p.curp, p.porcentaje) <=
                0)
                return false;
    return true;
}

bool registraComercioExterior(int idFactura, const ComercioExteriorFactura &x, ComplementosGuardados &g) {
    g.idFacturaComExt = func->AltaFacturaComExt(idFactura, x.version, x.idMotivoTraslado, x.idTipoOperacion,
                                                x.idClavePedimento, x.numCertificado, x.numExportador, x.idIncoterm,
                                                false, x.observaciones, x.tipoCambioUSD, x.totalUSD, x.idEmisor, 0,
                                                x.idReceptor, x.idDestinatario);
    if (g.idFacturaComExt <= 0) return false;
    {
        // The addresses go in by their own procedure, keyed by the header's id, so the header has
        // to exist first.
        qv::db::StoredProc sp(func->Conexion(), QStringLiteral("stpDomiciliosFacturaComExt;1"));
        sp.setParam(QStringLiteral("pIDFacturaComExt"), g.idFacturaComExt);
        const std::pair<const char *, const DomicilioComercioExterior *> partes[] = {
            {"Emisor", &x.domicilioEmisor}, {"Receptor", &x.domicilioReceptor}, {"Destinatario", &x.domicilioDestinatario}};
        // Parameter names are built from a prefix and the party: "pCalle" with "Emisor" gives
        // pCalleEmisor. The texts in partes must therefore match the procedure's parameter names.
        for (const auto &[parte, d] : partes) {
            const QString p = QString::fromLatin1(parte);
            sp.setParam(QStringLiteral("pCalle") + p, d->calle);
            sp.setParam(QStringLiteral("pEstado") + p, d->estado);
            sp.setParam(QStringLiteral("pPais") + p, d->pais);
            sp.setParam(QStringLiteral("pCP") + p, d->codigoPostal);
        }
        sp.setParam(QStringLiteral("pNomDestinatario"), x.nomDestinatario);
        sp.setParam(QStringLiteral("pNumRegIdTrib"), x.numRegIdTrib);
        sp.setParam(QStringLiteral("pNumRegIdTribReceptor"), x.numRegIdTribReceptor);
        sp.execute();
        const bool hecho = sp.returnValue() > 0;
        sp.close();
        // This step runs outside func's Alta methods, so it sets MensajeError itself;
        // registraComplementosFactura takes the refusal's text from there.
        if (!hecho) {
            func->MensajeError = QStringLiteral("No se guardaron los domicilios del comercio exterior. ");
            return false;
        }
    }
    for (const ComercioExteriorFactura::Mercancia &m : x.mercancias) {
        // A good without descriptions stores blank columns, and the last argument below tells the
        // two cases apart.
        const ComercioExteriorFactura::Descripcion primera =
            m.descripciones.empty() ? ComercioExteriorFactura::Descripcion{} : m.descripciones.front();
        const int idDet = func->AltaFacturaComExtDet(
            g.idFacturaComExt, idFactura, 0, m.noIdentificacion, m.fraccionArancelaria, m.descripcion,
            m.cantidadAduana, m.idUnidadAduana, m.valorUnitarioAduana, m.valorDolares, primera.marca, primera.modelo,
            primera.subModelo, primera.numeroSerie, !m.descripciones.empty());
        if (idDet <= 0) return false;
        // Starts again from the first description: a good with two gets the first in its own
        // columns and two rows here.
        for (const ComercioExteriorFactura::Descripcion &d : m.descripciones)
            if (func->AltaFacturaComExtDesc(idDet, d.marca, d.modelo, d.subModelo, d.numeroSerie) <= 0) return false;
    }
    return true;
}

bool registraCartaPorte(int idFactura, const CartaPorteFactura &c, ComplementosGuardados &g) {
    // Works on a copy, since the invoice id and the location numbers are filled in and the
    // caller's capture is const.
    CartaPorteFactura filas = c;
    for (auto &u : filas.ubicaciones) u.idFactura = idFactura;
    for (auto &m : filas.mercancias) m.idFactura = idFactura;
    for (auto &a : filas.autotransportes) a.idFactura = idFactura;
    for (auto &f : filas.figuras) f.idFactura = idFactura;
    // The location numbers the window showed are taken here, inside the
    // invoice's unit of work.
    numeraUbicacionesCP(filas.ubicaciones, true);
    // Collected after the numbering, so these are the ids being stored, not those the window
    // showed.
    for (const auto &u : filas.ubicaciones) g.idsUbicacion << u.idUbicacion;
    const bool v31 = filas.version == QLatin1String("3.1");
    g.idFacturaCartaPorte = func->AltaFacturaCartaPorteCompleta(
        idFactura, filas.version, filas.transpInternac, filas.entSalMerc, filas.idPaisOrigDest,
        filas.idCveTransporte, filas.totalDistRec, filas.pesoBrutoTotal, filas.idUnidadPeso, Currency(),
        filas.numTotalMerc, qv::Rate(), 0, v31 ? generaIdCCP() : QString(), filas.ubicaciones, filas.mercancias,
        filas.autotransportes, filas.figuras);
    return g.idFacturaCartaPorte > 0;
}

}  // namespace

bool registraComplementosFactura(int idFactura, const ComplementosFactura &c, ComplementosGuardados &g,
                                 QString &mensaje) {
    // Clears what an earlier attempt left, so a refusal by c.error returns with zero ids and
    // errorRegistro false.
    g = {};
    if (!c.error.isEmpty()) {
        mensaje += c.error;
        return false;
    }
    // An absent complement counts as written. The && chain stops at the first refusal: if foreign
    // trade fails, carta porte is not tried.
    const bool escritos = (!c.notarios || registraNotarios(idFactura, *c.notarios, g)) &&
                          (!c.comercioExterior || registraComercioExterior(idFactura, *c.comercioExterior, g)) &&
                          (!c.cartaPorte || registraCartaPorte(idFactura, *c.cartaPorte, g));
    if (!escritos) {
        mensaje += func->MensajeError;
        g.errorRegistro = true;
    }
    return escritos;
}

}  // namespace qv::documents
