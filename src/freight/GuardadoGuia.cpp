#include "freight/GuardadoGuia.h"

#include "data/TdbmAdministrativo.h"
#include "freight/IdentificadoresCP.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace qv::freight {

std::function<bool(PasoGuia)> FallaGuardadoGuia;

db::Numbering::Scope ambitoFolioGuia(int idEmpresa, const QString &serie) {
    return {{QStringLiteral("idempresa"), idEmpresa},
            {QStringLiteral("tipofactura"), QStringLiteral("Cliente")},
            {QStringLiteral("eselectronica"), 1},
            {QStringLiteral("serie"), serie}};
}

namespace {

// The carta porte rows of the waybill `r` names; false (with the refusal in
// `r.error`) at the first refused row.
bool guardaCartaPorteGuia(const CartaPorteAGuardar &cp, GuiaGuardada &r) {
    const auto rechazo = [&r] {
        r.error = func->MensajeError;
        return false;
    };
    r.idCCP = cp.idCCP.trimmed().isEmpty() ? generaIdCCP() : cp.idCCP;
    r.idFacturaCP =
        func->AltaFacturaCartaPorte(r.idFactura, cp.version, cp.transpInternac, cp.entSalMerc, cp.idCatPaisOrigDest,
                                    cp.idCveTransporte, cp.totalDistRecKm, cp.pesoBrutoTotal, cp.idCatCPClaveUnidadPeso,
                                    cp.pesoNetoTotal, cp.numTotalMerc, qv::Rate(), 0, r.idCCP);
    if (r.idFacturaCP <= 0) return rechazo();
    for (Tfunc::CartaPorteUbicacion u : cp.ubicaciones) {
        u.idFacturaCP = r.idFacturaCP, u.idFactura = r.idFactura;
        if (u.numUbicacion <= 0) u.numUbicacion = func->UltimoNumUbicacionCP(u.tipoUbicacion) + 1;
        u.idUbicacion = idUbicacionCP(u.tipoUbicacion == QLatin1String("Origen"), u.numUbicacion);
        if (func->AltaFacturaCartaPorteUbi(u) <= 0) return rechazo();
    }
    for (Tfunc::CartaPorteMercancia m : cp.mercancias) {
        m.idFacturaCP = r.idFacturaCP, m.idFactura = r.idFactura;
        if (func->AltaFacturaCartaPorteMerc(m) <= 0) return rechazo();
    }
    for (Tfunc::CartaPorteAutotransporte a : cp.autotransportes) {
        a.idFacturaCP = r.idFacturaCP, a.idFactura = r.idFactura;
        if (func->AltaFacturaCartaPorteAuto(a) <= 0) return rechazo();
    }
    for (Tfunc::CartaPorteFigura f : cp.figuras) {
        f.idFacturaCP = r.idFacturaCP, f.idFactura = r.idFactura;
        if (func->AltaFacturaCartaPorteFigura(f) <= 0) return rechazo();
    }
    return true;
}

}  // namespace

GuiaGuardada guardaGuia(const GuiaAGuardar &g, const std::function<void(const GuiaGuardada &)> &ensayo) {
    GuiaGuardada r;
    if (!g.asiento.error.isEmpty()) {
        r.error = g.asiento.error;
        return r;
    }
    if (!g.asiento.cuadra()) {
        r.error = QStringLiteral("La póliza de la guía no cuadra: no se guardó.");
        return r;
    }
    const auto falla = [&r](PasoGuia paso) {
        if (!FallaGuardadoGuia || !FallaGuardadoGuia(paso)) return false;
        r.error += QStringLiteral("Falla provocada en el guardado. ");
        return true;
    };
    // A refusal anywhere leaves the result as if nothing had been tried.
    const auto nada = [&r] {
        const QString error = r.error;
        r = GuiaGuardada();
        r.error = error;
        return r;
    };
    db::Connection &c = func->Conexion();
    try {
        db::Transaction tr(c);
        Tfunc::FacturaMaestro m = g.maestro;
        m.tipoFactura = QStringLiteral("Cliente");
        m.esElectronica = true;
        m.numFactura = db::Numbering::proposed(c, QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                               ambitoFolioGuia(m.idEmpresa, m.serie), g.maestro.numFactura,
                                               std::max<qint64>(m.folioInicial, 1));
        m.folio = m.serie.trimmed() + QString::number(m.numFactura);
        r.idFactura = func->AltaFacturaMaestroElec(m);
        if (r.idFactura <= 0) {
            r.error = func->MensajeError;
            return nada();
        }
        r.numFactura = m.numFactura;
        for (const GuiaAGuardar::Relacionado &rel : g.relacionados)
            if (func->AltaFacturaCFDIRel(r.idFactura, rel.idFacturaRel, rel.idCatTipoRelacion) <= 0) {
                r.error = func->MensajeError;
                return nada();
            }
        // The truck's driver from this waybill on (the result is not a
        // reason to refuse the waybill).
        if (g.flete.idCamion > 0 && g.flete.idChofer > 0)
            func->AltaCamionChofer(g.flete.idCamion, g.flete.idChofer, m.fechaFactura);
        if (falla(PasoGuia::Maestro)) return nada();

        const QString usuario = dbmAdministrativo->NomUsuario;
        if (func->AltaFacturaTrans(r.idFactura, g.flete, usuario) <= 0) {
            r.error = func->MensajeError;
            return nada();
        }
        if (falla(PasoGuia::Flete)) return nada();
        for (const BultoGuia &b : g.bultos)
            if (func->AltaFacturaTransDet(r.idFactura, b.numBulto, b.clase, b.descripcion, usuario) <= 0) {
                r.error = func->MensajeError;
                return nada();
            }
        if (g.preferencias) {
            const GuiaAGuardar::PreferenciasPago &p = *g.preferencias;
            func->AltaClientesMetodoPago(m.idCliente, p.metodoPago, p.numCtaPago, p.idCatUsoCFDI, p.idCatFormaPago,
                                         p.idCatMetodoPago, p.condiciones);
        }
        if (falla(PasoGuia::Bultos)) return nada();
        // The lines in one call, its statements prepared once for them all.
        std::vector<Tfunc::LineaFacturaElec> lineas;
        for (Tfunc::FacturaDetalle d : g.lineas) {
            d.idFactura = r.idFactura;
            if (!d.fechaRegistro.isValid()) d.fechaRegistro = m.fechaFactura;
            if (d.usuario.isEmpty()) d.usuario = usuario;
            lineas.push_back({d, false, {}});
        }
        std::vector<Tfunc::IdsLineaFactura> idsLineas;
        if (!lineas.empty() && func->AltaFacturaDetallesElec(r.idFactura, lineas, idsLineas) < 1) {
            r.error = func->MensajeError;
            return nada();
        }
        if (falla(PasoGuia::Lineas)) return nada();

        if (!g.asiento.movimientos.isEmpty()) {
            // Taken inside the unit of work, so two saves never share one.
            r.numMovimiento = func->SiguienteNumMovimiento();
            std::vector<Tfunc::PartidaContable> partidas;
            for (const MovimientoGuia &mv : g.asiento.movimientos)
                partidas.push_back({mv.tipo, mv.cuenta, mv.importe, mv.porcIVA, qv::Rate::fromRaw(qv::Rate::Scale)});
            int rechazada = 0;
            const QDate dia = m.fechaFactura.date();
            if (func->AltaContabilidadPartidas(m.idEmpresa, r.numMovimiento, r.idFactura, QStringLiteral("Fac"),
                                               g.tipoPoliza, m.numFactura, m.fechaFactura, dia.year(), dia.month(),
                                               m.idRFC, QStringLiteral("Guía: ") + m.folio, partidas, &rechazada) < 1) {
                r.error = func->MensajeError;
                if (rechazada >= 1 && rechazada <= int(g.asiento.movimientos.size()))
                    r.error += g.asiento.movimientos[rechazada - 1].fallo;
                return nada();
            }
        }
        if (falla(PasoGuia::Movimientos)) return nada();

        if (g.cartaPorte && !guardaCartaPorteGuia(*g.cartaPorte, r)) return nada();
        if (falla(PasoGuia::CartaPorte)) return nada();
        if (ensayo) {
            ensayo(r);
            return r;  // the unit of work is undone on leaving
        }
        tr.commit();
    } catch (const db::DbError &e) {
        r.error = e.text();
        return nada();
    }
    return r;
}

}  // namespace qv::freight
