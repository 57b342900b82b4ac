#include "freight/GuardadoGuia.h"
#include "data/MovimientosContables.h"

#include "data/CatalogoAdelantado.h"
#include "data/EmisorAdelantado.h"
#include "data/FleteConBultos.h"
#include "data/TdbmAdministrativo.h"
#include "documents/GuardadoFactura.h"
#include "documents/IdentificadoresCP.h"
#include "platform/db/DbError.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <optional>

namespace qv::freight {

std::function<bool(PasoGuia)> FallaGuardadoGuia;

db::Numbering::Scope ambitoFolioGuia(int idEmpresa, const QString &serie) {
    return documents::ambitoFacturaCliente(idEmpresa, serie, true);
}

namespace {

using namespace qv::documents;

// The carta porte of the waybill `r` names, header and rows in one call;
// false (with the refusal in `r.error`) when it is refused.  Locations
// without a number take the next of their type from its counter, inside the
// waybill's unit of work; each location's id follows its type and number.
bool guardaCartaPorteGuia(const CartaPorteAGuardar &cp, GuiaGuardada &r) {
    r.idCCP = cp.idCCP.trimmed().isEmpty() ? generaIdCCP() : cp.idCCP;
    std::vector<Tfunc::CartaPorteUbicacion> ubicaciones = cp.ubicaciones;
    qv::documents::numeraUbicacionesCP(ubicaciones, false);
    r.idFacturaCP = func->AltaFacturaCartaPorteCompleta(
        r.idFactura, cp.version, cp.transpInternac, cp.entSalMerc, cp.idCatPaisOrigDest, cp.idCveTransporte,
        cp.totalDistRecKm, cp.pesoBrutoTotal, cp.idCatCPClaveUnidadPeso, cp.pesoNetoTotal, cp.numTotalMerc, qv::Rate(),
        0, r.idCCP, ubicaciones, cp.mercancias, cp.autotransportes, cp.figuras);
    if (r.idFacturaCP > 0) return true;
    r.error = func->MensajeError;
    return false;
}

}  // namespace

bool guardaFleteFactura(int idFactura, const Tfunc::Flete &f, QString &error) {
    if (func->AltaFacturaTrans(idFactura, f, dbmAdministrativo->NomUsuario) > 0) return true;
    error = func->MensajeError;
    return false;
}

GuiaGuardada guardaGuia(const GuiaAGuardar &g, const std::function<void(const GuiaGuardada &)> &ensayo,
                        const std::function<QString(const GuiaGuardada &)> &reparo) {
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
        // The folio's counter moved without a wait of its own: its update
        // goes with the next statement.
        std::optional<db::Pipeline> conElFolio(std::in_place, c);
        // The header's company and branch read with the folio's lock.
        const data::EmisorAdelantado emisor(g.maestro.idEmpresa, g.maestro.idSucursal);
        Tfunc::FacturaMaestro m = g.maestro;
        // The header states what its entry charges besides the total.
        m.fluctuacion = g.asiento.fluctuacion;
        m.tipoFactura = QStringLiteral("Cliente");
        m.esElectronica = !g.emitidaFuera;
        if (!g.emitidaFuera) {
            m.numFactura = db::Numbering::proposed(c, QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                                   ambitoFolioGuia(m.idEmpresa, m.serie), g.maestro.numFactura,
                                                   std::max<qint64>(m.folioInicial, 1));
            // The folio was found free in the header's own scope (company,
            // customer, electronic, series) with the scope's counter row
            // locked by this unit until it ends: a saver that numbers there
            // waits on that row, so the header's count of the folio's holders
            // could find none.  A row written there without the counter
            // meanwhile is refused by the table's unique key as before.  A
            // waybill issued elsewhere keeps its own number: that one is
            // counted.
            m.numeroRevisado = true;
        }
        m.folio = m.serie.trimmed() + QString::number(m.numFactura);
        // Taken inside the unit of work, so two saves never share one; sent
        // with the folio counter's update, it comes back with the header's
        // first reads.  The entry's accounts are read from the chart in the
        // same wait: the posting checks them without a read of its own and
        // leaves its lines for a later wait.
        std::optional<db::Numbering::Queued> movimiento;
        std::optional<data::CatalogoAdelantado> catalogo;
        if (!g.asiento.movimientos.isEmpty()) {
            movimiento = db::Numbering::queueNext(c, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
            std::vector<qint64> cuentas;
            for (const MovimientoGuia &mv : g.asiento.movimientos) cuentas.push_back(mv.cuenta);
            catalogo.emplace(c, m.idEmpresa, cuentas);
        }
        // The invoice part (header, lines, related CFDIs) through the one
        // save of the sales invoices, on this unit's level: the freight
        // records, the carta porte and the entry stay this save's.
        documents::FacturaParte parte;
        parte.maestro = m;
        parte.lineas = g.lineas;
        for (const GuiaAGuardar::Relacionado &rel : g.relacionados)
            parte.relacionados.push_back({0, rel.idFacturaRel, QString(), rel.idCatTipoRelacion});
        const documents::FacturaGuardada factura = documents::guardaFactura(parte);
        r.idFactura = factura.idFactura;
        conElFolio->finish();
        conElFolio.reset();
        if (movimiento) {
            if (!movimiento->answered())
                throw db::DbError(QStringLiteral("No se pudo tomar el número de movimiento de la guía."));
            r.numMovimiento = int(movimiento->value());
        }
        if (r.idFactura <= 0) {
            r.error = factura.mensaje;
            return nada();
        }
        r.numFactura = m.numFactura;
        // The truck's driver from this waybill on (the result is not a
        // reason to refuse the waybill); a waybill issued elsewhere tells
        // nothing of the truck's driver today.
        if (!g.emitidaFuera && g.flete.idCamion > 0 && g.flete.idChofer > 0)
            func->AltaCamionChofer(g.flete.idCamion, g.flete.idChofer, m.fechaFactura);
        // The customer's payment preferences (their refusal is not the
        // waybill's either), before the steps that send without waiting: a
        // statement of theirs that waits never meets those steps' answers.
        if (g.preferencias) {
            const GuiaAGuardar::PreferenciasPago &p = *g.preferencias;
            func->AltaClientesMetodoPago(m.idCliente, p.metodoPago, p.numCtaPago, p.idCatUsoCFDI, p.idCatFormaPago,
                                         p.idCatMetodoPago, p.condiciones);
        }
        if (falla(PasoGuia::Maestro)) return nada();

        // From the freight record on, the steps' statements go without
        // waiting for their answers: each call leaves its writes queued with
        // its own words for their refusal, so a statement the server refuses
        // gives its step's message wherever the answers are read (a later
        // step's call then answers with that message).  The carta porte's
        // call, which reads its header's id back, waits for them all.  On
        // SQLite every step runs and answers at once, as before.
        db::Pipeline enCola(c);

        const QString usuario = dbmAdministrativo->NomUsuario;
        // The freight record and its packages in one call.
        std::vector<Tfunc::BultoFactura> bultos;
        for (const BultoGuia &b : g.bultos) bultos.push_back({b.numBulto, b.clase, b.descripcion});
        if (data::altaFleteConBultos(r.idFactura, g.flete, bultos, usuario, true) <= 0) {
            r.error = func->MensajeError;
            return nada();
        }
        if (falla(PasoGuia::Flete)) return nada();
        if (falla(PasoGuia::Bultos)) return nada();
        // The lines were written with the header, by the invoices' save.
        if (falla(PasoGuia::Lineas)) return nada();

        if (!g.asiento.movimientos.isEmpty()) {
            std::vector<Tfunc::PartidaContable> partidas;
            for (const MovimientoGuia &mv : g.asiento.movimientos)
                partidas.push_back({mv.tipo, mv.cuenta, mv.importe, mv.porcIVA, qv::Rate::fromRaw(qv::Rate::Scale)});
            int rechazada = 0;
            const QDate dia = m.fechaFactura.date();
            if (func->AltaContabilidadPartidas(m.idEmpresa, r.numMovimiento, r.idFactura, QStringLiteral("Fac"),
                                               g.tipoPoliza, m.numFactura, m.fechaFactura, dia.year(), dia.month(),
                                               m.idRFC, QStringLiteral("Guía: ") + m.folio, partidas,
                                               &rechazada) < 1) {
                r.error = func->MensajeError;
                if (const auto k = qv::data::indiceRechazado(rechazada, std::size_t(g.asiento.movimientos.size())))
                    r.error += g.asiento.movimientos[qsizetype(*k)].fallo;
                return nada();
            }
        }
        catalogo.reset();
        if (falla(PasoGuia::Movimientos)) return nada();

        if (g.cartaPorte && !guardaCartaPorteGuia(*g.cartaPorte, r)) return nada();
        // Every answer in (a carta porte waited for them; without one, here):
        // a refusal among them throws its step's message.
        enCola.finish();
        if (falla(PasoGuia::CartaPorte)) return nada();
        if (ensayo) {
            ensayo(r);
            return r;  // the unit of work is undone on leaving
        }
        if (reparo) {
            if (const QString motivo = reparo(r); !motivo.isEmpty()) {
                r.error = motivo;
                return nada();
            }
        }
        tr.commit();
    } catch (const db::DbError &e) {
        r.error = e.text();
        return nada();
    }
    return r;
}

}  // namespace qv::freight
