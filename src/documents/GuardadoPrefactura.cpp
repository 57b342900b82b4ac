#include "documents/GuardadoPrefactura.h"

#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>

#include <algorithm>
#include <exception>

namespace qv::documents {

namespace {

// The key behind a pre-invoice's number: company, kind and series.
db::Numbering::Scope ambitoPrefactura(const QString &tipo, const QString &serie) {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("tipoprefactura"), tipo},
            {QStringLiteral("serie"), serie}};
}

// The SAT keys of the items the lines name (new wordings aside), queued.
db::Answer pideClavesTenidas(db::Connection &cn, const std::vector<LineaPrefactura> &lineas) {
    QList<int> ids;
    for (const LineaPrefactura &l : lineas)
        if (!l.redaccionNueva && l.detalle.idProducto > 0 && !ids.contains(l.detalle.idProducto))
            ids << l.detalle.idProducto;
    if (ids.isEmpty()) return {};
    QStringList marcas;
    for (qsizetype k = 0; k < ids.size(); ++k) marcas << QStringLiteral(":p%1").arg(k);
    db::Query q(cn, QStringLiteral("SELECT idproducto, idcatalogoprodserv, idcatclaveunidad FROM productos "
                                   "WHERE idproducto IN (%1)")
                        .arg(marcas.join(QStringLiteral(", "))));
    for (qsizetype k = 0; k < ids.size(); ++k) q.bind(QStringLiteral("p%1").arg(k), ids[k]);
    return db::queueAnswer(q);
}

// Each item's keys as read, when it holds both (none when the read was not
// answered).
QHash<int, std::pair<int, int>> clavesDe(const db::Answer &a) {
    QHash<int, std::pair<int, int>> r;
    if (!a.answered()) return r;
    for (int f = 0, n = a.rowCount(); f < n; ++f)
        if (!a.isNull(f, 1) && !a.isNull(f, 2) && a.integer(f, 1) > 0 && a.integer(f, 2) > 0)
            r.insert(int(a.integer(f, 0)), {int(a.integer(f, 1)), int(a.integer(f, 2))});
    return r;
}

}  // namespace

qint64 numeroPropuestoPrefactura(const QString &tipo, const QString &serie, int folioInicial) {
    return db::Numbering::shown(func->Conexion(), QStringLiteral("prefacturas"), QStringLiteral("numprefactura"),
                                ambitoPrefactura(tipo, serie), std::max(1, folioInicial));
}

PrefacturaGuardada guardaPrefactura(const CabeceraPrefactura &c, const std::vector<LineaPrefactura> &lineas,
                                    const std::function<bool(PasoPrefactura, int)> &falla) {
    PrefacturaGuardada r;
    TfuncPrefacturas pf(*func);
    TfuncPrefacturas::Prefactura p = c.datos;
    const auto provocada = [&](PasoPrefactura paso, int fila) {
        if (!falla || !falla(paso, fila)) return false;
        r.mensaje += QStringLiteral("Falla provocada en el guardado. ");
        return true;
    };
    const auto rehusa = [&r](const QString &texto) {
        r.mensaje += texto;
        r.idPrefactura = 0;
        return r;
    };
    db::Connection &cn = func->Conexion();
    int id = c.idPrefactura;
    qint64 numero = c.numero;
    QString folio = p.folio;
    try {
        db::Transaction unidad(cn);
        // The statements that need no answer (the counter's move, the lines,
        // the completion mark) go without waiting for it (PostgreSQL): with
        // the next read, or with the unit's commit.
        db::Pipeline envio(cn);
        // The SAT keys the lines' catalogue items hold now, read in the
        // numbering's wait: an item that already holds its line's keys is
        // not written again.
        const db::Answer tenidas = pideClavesTenidas(cn, lineas);
        if (id > 0) {
            if (pf.EliminarPrefacturaDet(id) <= 0) return rehusa(func->MensajeError);
            p.numPrefactura = int(numero);
            if (pf.ModPrefactura(id, p) < 0) return rehusa(func->MensajeError);
        } else {
            // The number is taken here: the one shown when no other clerk
            // took it meanwhile, else the next.  A folio left as proposed
            // follows the number taken.
            numero = db::Numbering::proposed(cn, QStringLiteral("prefacturas"), QStringLiteral("numprefactura"),
                                             ambitoPrefactura(p.tipoPrefactura, p.serie), c.numero,
                                             std::max(1, c.folioInicial));
            if (folio == c.folioPropuesto) folio = p.serie.trimmed() + QString::number(numero);
            p.folio = folio;
            p.numPrefactura = int(numero);
            id = pf.AltaPrefactura(p);
            if (id <= 0) return rehusa(func->MensajeError);
        }
        if (provocada(PasoPrefactura::Encabezado, 0)) return rehusa(QString());
        QStringList avisos;
        std::vector<PrefacturaGuardada::Redaccion> nuevas;
        // item: the SAT keys it holds (read before, or given by this save)
        QHash<int, std::pair<int, int>> clavesDadas = clavesDe(tenidas);
        std::vector<TfuncPrefacturas::PrefacturaDetalle> detalles;
        detalles.reserve(lineas.size());
        for (const LineaPrefactura &l : lineas) {
            const QString fila = QString::number(l.fila) + QStringLiteral(". ");
            TfuncPrefacturas::PrefacturaDetalle d = l.detalle;
            d.idPrefactura = id;
            if (d.idProducto <= 0) return rehusa(QStringLiteral("No está seleccionado el producto. Fila: ") + fila);
            if (d.idCuentaContable <= 0)
                return rehusa(QStringLiteral("No está seleccionada la subcuenta de ventas. Fila: ") + fila);
            d.claveProducto = d.claveProducto.trimmed();
            while (d.descripcion.endsWith(QLatin1Char(' '))) d.descripcion.chop(1);
            // A concept taken from another customer's list becomes this
            // customer's own; the lines of the customer's own concepts are
            // not registered again.  The code the line shows is only the
            // number proposed: taken here, the next free one when another
            // concept of the customer holds it (another line of this
            // document, or another clerk's meanwhile).
            if (l.redaccionNueva) {
                bool numerico = true;
                const qint64 propuesto = d.claveProducto.isEmpty() ? 0 : d.claveProducto.toLongLong(&numerico);
                if (!numerico)
                    return rehusa(QStringLiteral("El código de la redacción no es un número: ") + d.claveProducto +
                                  QStringLiteral(". Fila: ") + fila);
                qint64 tomado = 0;
                d.idProducto = AltaRedaccionDelCliente(propuesto, tomado, d.descripcion, d.idCuentaContable,
                                                       p.idCliente, QStringLiteral("Servicios"),
                                                       QStringLiteral("Cliente"), p.fecha);
                if (d.idProducto <= 0) return rehusa(func->MensajeError + QStringLiteral(" la redacción"));
                if (const QString aviso = db::Numbering::takenNotice(propuesto, tomado, QStringLiteral("la redacción"));
                    !aviso.isEmpty())
                    avisos << aviso;
                d.claveProducto = QString::number(tomado);
                nuevas.push_back({l.fila, d.idProducto, d.claveProducto});
            }
            // An item that held its line's keys when the save began, or whose
            // keys an earlier line of this save gave it, holds them already.
            const std::pair<int, int> claves{d.idCatProdServ, d.idCatClaveUnidad};
            if (const auto dadas = clavesDadas.constFind(d.idProducto);
                dadas == clavesDadas.cend() || *dadas != claves) {
                if (func->AltaProductoClave(d.idProducto, d.idCatProdServ, d.idCatClaveUnidad) <= 0)
                    return rehusa(func->MensajeError);
                clavesDadas.insert(d.idProducto, claves);
            }
            d.subtotalAntRet = d.subtotal + d.iva;
            detalles.push_back(std::move(d));
            if (provocada(PasoPrefactura::Detalle, l.fila)) return rehusa(QString());
        }
        // The lines in one call: their rows written together.
        if (!detalles.empty() && pf.AltaPrefacturaDetalles(id, detalles) <= 0) return rehusa(func->MensajeError);
        // The completion mark, on the header this unit wrote or found: sent
        // with the commit, a refusal refusing the commit.
        db::Query marca(cn, QStringLiteral("UPDATE prefacturas SET numlog = :paso WHERE idprefactura = :id"));
        marca.bind(QStringLiteral("paso"), 4).bind(QStringLiteral("id"), id);
        db::queue(marca);
        envio.leaveForUnit();
        unidad.commit();
        r.avisos = avisos;
        r.nuevas = std::move(nuevas);
    } catch (const std::exception &e) {
        // The unit of work rolled back as it went out of scope.
        return rehusa(QString::fromUtf8(e.what()) + QLatin1Char(' '));
    }
    r.idPrefactura = id;
    r.numero = numero;
    r.folio = folio;
    return r;
}

}  // namespace qv::documents
