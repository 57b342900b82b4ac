// The sales invoices of a workbook ("Facturas (Ventas)", general layout):
// invoices issued and stamped elsewhere, consecutive rows of one key one
// invoice with a line per row that carries an amount, saved with its entry
// under one movement number: in blocks (guardaFacturaLote) writing the
// rows the invoicing save (guardaFactura) writes for each, which saves
// alone what a block does not take.  No CFDI is built or stamped.
#include "data/NumeroRegistro.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "documents/GuardadoFactura.h"
#include "documents/TotalesFactura.h"
#include "import/CeldaInvalida.h"
#include "import/ImportacionDocumentos.h"
#include "parties/GuardadoCliente.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/money/Proporcion.h"
#include "treasury/depositos/CobranzaFacturas.h"

#include <QHash>
#include <QSet>

#include <map>
#include <vector>

namespace qv::importacion {
namespace {

using qv::Currency;

struct ClienteVenta {
    int id = 0, cuenta = 0;
};

// The accounts and products of the invoices' lines, each looked up once
// per run: the income subaccount by its position under "VENTAS", the IVA
// subaccount by its rate under "IVA POR COBRAR", the product of an income
// subaccount.
class CuentasVentas {
public:
    explicit CuentasVentas(Tfunc &f)
        : f_(f),
          ventas_(f.IDCuentaPorNomFijo(QStringLiteral("VENTAS"))),
          iva_(f.IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"))) {}
    int venta(int posicion) {
        auto v = ventas.constFind(posicion);
        if (v == ventas.constEnd())
            v = ventas.insert(posicion, ventas_ > 0 ? std::max(0, f_.IDSubCuentaPorPosicion(ventas_, posicion)) : 0);
        return *v;
    }
    int iva(Currency tasa) {
        const QString texto = QString::number(tasa.toDouble(), 'f', 0);
        auto i = ivas.constFind(texto);
        if (i == ivas.constEnd())
            i = ivas.insert(texto, iva_ > 0 ? std::max(0, f_.IDSubCuentaPorNomFijo(iva_, texto)) : 0);
        return *i;
    }
    int producto(int cuenta) {
        auto p = productos.constFind(cuenta);
        if (p == productos.constEnd())
            p = productos.insert(cuenta, std::max(0, f_.IDProductoPorCuenta(QStringLiteral("Servicios"),
                                                                            QStringLiteral("Cliente"), cuenta)));
        return *p;
    }
    // A line of one unit at its amount on the subaccount at `posicion`;
    // false when that subaccount is missing.
    bool linea(documents::LineaFacturacion &l, int posicion, Currency tasa) {
        l.porcIVA = tasa;
        l.cantidad = Currency(1);
        l.precio = l.importe;
        l.idCuentaPartida = venta(posicion);
        l.idCuentaIVA = iva(tasa);
        l.idProducto = l.idCuentaPartida > 0 ? producto(l.idCuentaPartida) : 0;
        return l.idCuentaPartida > 0;
    }

private:
    Tfunc &f_;
    int ventas_, iva_;
    QHash<int, int> ventas, productos;
    QHash<QString, int> ivas;
};

// A SAT catalogue text (its key or its description) as "key - description",
// with its id; the text as read when neither finds it.
struct ClaveSAT {
    int id = 0;
    QString texto;
};

// The customer invoices of a stretch of the file already in the books, read
// for the whole stretch in a few statements: by series and number as
// Tfunc::IDFacturaClientePorNum finds one (electronic, of the company: its
// series, or with a blank series the number's only invoice), by UUID as
// Tfunc::IDFacturaPorUUID finds one (any company, trimmed and in capitals).
class EnLibros {
public:
    explicit EnLibros(qv::db::Connection &c) : c_(c) {}
    // `numeros` by series as the file gives them; a blank series's
    // numbers are looked up under every series.
    void lee(const QHash<QString, std::vector<qint64>> &numeros, const QStringList &uuids, int empresa) {
        series_.clear();
        uuids_.clear();
        constexpr qsizetype Lote = 500;
        const auto marcas = [](qsizetype n) {
            QStringList m;
            for (qsizetype k = 0; k < n; ++k) m << QStringLiteral(":k%1").arg(k);
            return m.join(u',');
        };
        for (auto s = numeros.constBegin(); s != numeros.constEnd(); ++s) {
            const bool todas = s.key().trimmed().isEmpty();
            const std::vector<qint64> &n = s.value();
            for (std::size_t desde = 0; desde < n.size(); desde += Lote) {
                const std::size_t cuantos = std::min(std::size_t(Lote), n.size() - desde);
                qv::db::Query q(
                    c_, QStringLiteral("SELECT serie, numfactura FROM facturas WHERE idempresa = :e AND "
                                       "tipofactura = 'Cliente' AND eselectronica = 1%1 AND numfactura IN "
                                       "(%2) AND numfactura > 0")
                            .arg(todas ? QString() : QStringLiteral(" AND serie = :s"), marcas(qsizetype(cuantos))));
                q.bind(QStringLiteral("e"), empresa);
                if (!todas) q.bind(QStringLiteral("s"), s.key());
                for (std::size_t k = 0; k < cuantos; ++k) q.bind(QStringLiteral("k%1").arg(k), n[desde + k]);
                for (q.open(); !q.eof(); q.next())
                    series_[q.field(QStringLiteral("numfactura")).asInt64()].insert(
                        q.field(QStringLiteral("serie")).asString());
            }
        }
        for (qsizetype desde = 0; desde < uuids.size(); desde += Lote) {
            const QStringList parte = uuids.mid(desde, Lote);
            qv::db::Query q(c_, QStringLiteral("SELECT upper(trim(uuid)) AS u FROM facturas WHERE upper(trim(uuid)) IN "
                                               "(%1) AND tipofactura = 'Cliente'")
                                    .arg(marcas(parte.size())));
            for (qsizetype k = 0; k < parte.size(); ++k) q.bind(QStringLiteral("k%1").arg(k), parte[k]);
            for (q.open(); !q.eof(); q.next()) uuids_.insert(q.field(QStringLiteral("u")).asString());
        }
    }
    bool numero(const QString &serie, qint64 numero) const {
        const auto s = series_.constFind(numero);
        if (s == series_.constEnd()) return false;
        return s->contains(serie) || (serie.trimmed().isEmpty() && s->size() == 1);
    }
    // `uuid` already trimmed and in capitals.
    bool uuid(const QString &uuid) const { return uuids_.contains(uuid); }

private:
    qv::db::Connection &c_;
    // The series each number has in the books (a series at most once: the
    // books number each series apart).
    QHash<qint64, QSet<QString>> series_;
    QSet<QString> uuids_;
};

// An imported invoice through the invoicing save: the parties' snapshot of
// its header read once per party for the run.  The workbook states no
// address of the customer, so the RFC register is left as it is.  A refused
// save rolls back what its unit read under it: the snapshots go too.
documents::FacturacionGuardada guardaImportada(documents::CabeceraFacturacion &c,
                                           const std::vector<documents::LineaFacturacion> &lineas,
                                           Tfunc::InstantaneasFactura &instantaneas) {
    c.datosCliente = false;
    c.instantaneas = &instantaneas;
    // The import's own level holds this invoice alone and is rolled back
    // on a refusal: the save opens none inside it.
    c.nivelDelLlamador = true;
    documents::FacturacionGuardada g = documents::guardaFactura(c, lineas);
    if (g.idFactura <= 0) instantaneas.leidas.clear();
    return g;
}

}  // namespace

// Two passes: every row's customer (by number, "MOSTR" the counter
// customer 1, else by RFC, else by name) must be registered, or named with
// an RFC it is registered under, before anything is written; then each
// invoice is one record at its last row, a new customer's made with it.
// A line may carry a local tax withheld (3 %) on the payroll-tax subaccount.  An invoice
// already in the books under its series and number is passed over; one
// whose UUID is already registered, whose rows do not add up, in dollars
// without exchange rate or in a closed month is refused with nothing of it
// written, and the run goes on.  The invoices checked are written in blocks,
// those in dollars with their exchange rate too (a customer's fluctuation
// account and, not cancelled, subaccount under "CLIENTES DOLARES" made by
// the block when missing, as its own save and import make them); one in
// dollars whose rate leaves no fluctuation (which its posting refuses),
// one that repeats the number or UUID of another in the block, and
// every invoice of a block the database refuses, go one by one through their
// own save, which answers each as it always has.
FinImportacion ImportacionDocumentos::Ventas() {
    Tfunc &f = i_.f_;
    Tfunc::InstantaneasFactura instantaneas;
    i_.preparaErrores({"SERIE", "FAC No.", "Cliente No.", "NOMBRE", "RFC", "Error"}, {20, 70, 70, 150, 50, 180});
    const auto t = [&](int c, int fila) { return i_.texto(c, fila); };
    const auto numeroCliente = [&](int fila) {
        const QString n = t(3, fila).toUpper();
        return n == u"MOSTR" || n == u"MOSTRADOR" ? 1 : i_.entero(3, fila);
    };
    const auto identidad = [&](int fila) {
        return QStringList{t(1, fila), t(2, fila), QString::number(numeroCliente(fila)), t(4, fila), t(5, fila)};
    };
    // "USD" is dollars, anything else pesos, by the currency catalogue's ids.
    const int idPesos = f.IDMonedaPorTipo(QStringLiteral("Pesos")),
              idDolares = f.IDMonedaPorTipo(QStringLiteral("Dólares"));
    const auto moneda = [&](int fila) { return t(23, fila).toUpper() == u"USD" ? idDolares : idPesos; };
    QHash<QString, ClienteVenta> clientes;
    const auto llaveCliente = [&](int fila) {
        return QStringLiteral("%1|%2|%3|%4").arg(numeroCliente(fila)).arg(moneda(fila)).arg(t(5, fila), t(4, fila));
    };
    const auto cliente = [&](int fila) {
        const int numero = numeroCliente(fila), idMoneda = moneda(fila);
        const QString rfc = t(5, fila), nombre = t(4, fila);
        const QString llave = llaveCliente(fila);
        auto c = clientes.constFind(llave);
        if (c != clientes.constEnd()) return *c;
        ClienteVenta r;
        if (numero >= 1)
            r.id = f.IDClientePorNum(numero, QStringLiteral("Cliente"), idMoneda, r.cuenta);
        else if (!rfc.isEmpty())
            r.id = f.IDClientePorRFC(rfc, r.cuenta);
        else if (!nombre.isEmpty())
            r.id = f.IDClientePorNombre(nombre, r.cuenta);
        if (r.id <= 0) r = ClienteVenta();
        return *clientes.insert(llave, r);
    };

    // The check pass.  A customer missing from the books whose row gives an
    // RFC is registered with its invoice; one without RFC refuses the file.
    bool rechazado = false;
    for (int fila = 1; fila <= i_.archivo_->filas; ++fila) {
        if (i_.filaEnBlanco(fila) || t(2, fila).isEmpty()) continue;
        const QString motivo = i_.revisaFila(fila, [&] {
            return cliente(fila).id > 0 || !t(5, fila).isEmpty()
                       ? QString()
                       : QStringLiteral("Cte. %1, no está capturado en el sistema. ").arg(numeroCliente(fila));
        });
        if (motivo.isEmpty()) continue;
        rechazado = true;
        i_.estado_.HayErrores = true;
        i_.errores_->agrega({t(1, fila), t(2, fila), t(3, fila), t(4, fila), t(5, fila), motivo});
    }
    if (rechazado) {
        i_.estado_.TextoErrores = QStringLiteral("No están capturados los clientes de la lista. ");
        return FinImportacion::Detenida;
    }

    CuentasVentas cuentas(f);
    const int clientesDolares = f.IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"));
    // The subaccount a local tax withheld on a line is charged to.
    const int impuestoLocal = std::max(
        0, f.IDSubCuentaPorNomFijoMayor(QStringLiteral("3% Sobre Nominas"), QStringLiteral("IMPUESTOS POR PAGAR")));
    GuardadoCliente guardadoCliente(f, i_.c_);
    // A customer the file names and the books lack, registered in the unit
    // of work of its first invoice (its save refused, the customer goes
    // too): named and split as the row gives it, with branches (another
    // customer may share its RFC), an RFC under 13 characters (a legal
    // person's) behind a blank, under the number of the row when it names
    // one above the counter customer's, else the company's next.
    const auto altaCliente = [&](int fila, ClienteVenta &r) {
        Tfunc::Cliente c;
        const QString nombre = t(4, fila);
        f.SeparaNombre(nombre, c.paterno, c.materno, c.nombre, c.tipoPersona);
        c.nomCliente = nombre;
        c.rfc = t(5, fila);
        if (c.rfc.size() < 13) c.rfc.prepend(QLatin1Char(' '));
        c.idMoneda = moneda(fila);
        c.tieneSucursales = true;
        c.esMatriz = false;
        c.estado = QStringLiteral("NUEVO LEÓN");
        c.pais = QStringLiteral("México");
        c.tipoCliente = QStringLiteral("Cliente");
        c.fechaRegistro = QDateTime(i_.sesion_.hoy, QTime::currentTime());
        c.idEmpresa = i_.sesion_.idEmpresa;
        c.idSucursal = i_.sesion_.idSucursal;
        const qv::db::Numbering::Scope ambito{{QStringLiteral("idempresa"), i_.sesion_.idEmpresa}};
        const qint64 propuesto =
            qv::db::Numbering::shown(i_.c_, QStringLiteral("clientes"), QStringLiteral("numcliente"), ambito, 2);
        const int pedido = numeroCliente(fila);
        qint64 numero = pedido > 1 ? pedido : propuesto;
        const int id = qv::data::altaNumerada(i_.c_, QStringLiteral("clientes"), QStringLiteral("numcliente"), ambito,
                                              2, propuesto, numero, [&](qint64 n) {
                                                  c.numCliente = int(n);
                                                  return guardadoCliente.Alta(c);
                                              });
        if (id <= 0) return guardadoCliente.Mensaje.isEmpty() ? f.MensajeError : guardadoCliente.Mensaje;
        r.id = id;
        f.IDClientePorNum(int(numero), c.tipoCliente, c.idMoneda, r.cuenta);
        return QString();
    };
    // A dollar customer's accounts as its invoice's own save finds them,
    // kept once looked up (never made here: one missing is made by the
    // block its invoice goes in, as its own save makes it; until that block
    // is written it is not looked up again).
    struct CuentasDolares {
        int fluctuacion = 0, cliente = 0;
        bool fluctuacionLeida = false, clienteLeida = false;
    };
    QHash<int, CuentasDolares> deDolares;
    const auto cuentasDolares = [&](int idCliente, bool cancelada) {
        CuentasDolares &d = deDolares[idCliente];
        if (!d.fluctuacionLeida) {
            d.fluctuacion = f.IDCuentaFluctuacion(QStringLiteral("Cliente"), idCliente);
            d.fluctuacionLeida = true;
        }
        if (!d.clienteLeida && !cancelada) {
            d.cliente = f.IDCuentaDolares(QStringLiteral("Cliente"), idCliente);
            d.clienteLeida = true;
        }
        return d;
    };
    const Currency tasaAnual = f.PorcentajeAnual(QStringLiteral("IVA"), i_.sesion_.hoy.year());
    QHash<QString, ClaveSAT> metodos, formas;
    const auto claveSAT = [&](QHash<QString, ClaveSAT> &cache, const QString &texto, bool metodo) {
        auto c = cache.constFind(texto);
        if (c != cache.constEnd()) return *c;
        ClaveSAT r{0, texto};
        if (!texto.isEmpty()) {
            QString clave = texto, descripcion = texto;
            r.id = metodo ? f.IDCatMetodoPagoPorDesc(texto, clave) : f.IDCatFormaPagoPorDesc(texto, clave);
            if (r.id < 1) {
                clave = texto;
                r.id = metodo ? f.IDCatMetodoPagoPorClave(texto, descripcion)
                              : f.IDCatFormaPagoPorClave(texto, descripcion);
            }
            if (r.id < 1) r.id = 0;
            if (r.id > 0 && !clave.trimmed().isEmpty() && !descripcion.trimmed().isEmpty())
                r.texto = clave.trimmed() + QStringLiteral(" - ") + descripcion.trimmed();
        }
        return *cache.insert(texto, r);
    };

    // An invoice read and checked, ready for its save.
    struct Preparada {
        int primera = 0;
        // The customer registered with this invoice (its key among the
        // run's customers), kept once the invoice is written.
        QString clienteNuevo;
        ClienteVenta cliente;
        documents::CabeceraFacturacion c;
        std::vector<documents::LineaFacturacion> lineas;
    };
    // The invoices checked for the block not yet written (by their last
    // row).
    std::map<int, Preparada> preparadas;
    // The series and numbers, numbers and UUIDs this run took (written, or
    // waiting in a block): a later invoice of the file naming one goes
    // through its own save, judged against the books as they are then.
    QSet<QString> numerosDeLaCorrida, uuidsDeLaCorrida;
    QSet<qint64> soloNumerosDeLaCorrida;
    const auto tomada = [&](const documents::CabeceraFacturacion &c) {
        numerosDeLaCorrida.insert(c.serie + QChar(0x1f) + QString::number(c.numero));
        soloNumerosDeLaCorrida.insert(c.numero);
        if (const QString u = c.uuid.trimmed().toUpper(); !u.isEmpty()) uuidsDeLaCorrida.insert(u);
    };
    // The invoices of the file from a first row on (up to a block's worth)
    // looked up in the books at once, when the block's check first reaches
    // one not looked up: what the books held before this run wrote them
    // (the run's own are the sets above).
    EnLibros enLibros(i_.c_);
    int ventanaDesde = 0, ventanaHasta = 0;
    const auto cubre = [&](int primera) {
        if (primera >= ventanaDesde && primera < ventanaHasta) return;
        QHash<QString, std::vector<qint64>> numeros;
        QStringList uuids;
        QSet<QString> numerosVistos, uuidsVistos;
        int facturas = 0, fila = primera;
        QString anterior;
        bool hayAnterior = false;
        for (; fila <= i_.archivo_->filas; ++fila) {
            if (i_.filaEnBlanco(fila)) continue;
            const QString clave = t(2, fila);
            if (hayAnterior && clave == anterior) continue;
            anterior = clave;
            hayAnterior = true;
            if (clave.isEmpty()) continue;
            if (facturas == Importacion::FilasPorBloque) break;
            ++facturas;
            const qint64 numero = qv::depositos::NumDocumentoBuscado(clave).second;
            const QString serie = t(1, fila);
            if (const QString llave = serie + QChar(0x1f) + QString::number(numero);
                numero > 0 && !numerosVistos.contains(llave)) {
                numerosVistos.insert(llave);
                numeros[serie.trimmed().isEmpty() ? QString() : serie].push_back(numero);
            }
            if (const QString u = t(13, fila).trimmed().toUpper(); !u.isEmpty() && !uuidsVistos.contains(u)) {
                uuidsVistos.insert(u);
                uuids << u;
            }
        }
        enLibros.lee(numeros, uuids, i_.sesion_.idEmpresa);
        ventanaDesde = primera;
        ventanaHasta = fila;
    };
    // The invoice of the rows up to `fila`, checked: Registrada when it is
    // ready in `p`.  `enBloque` (the check of the block's run) writes
    // nothing: one the block does not take is Sola (a customer's dollar
    // accounts not made yet are the block's to make).
    const auto prepara = [&](int fila, QStringList &ident, QString &mensaje, bool enBloque, Preparada &p) {
        ident = identidad(fila);
        const QString clave = t(2, fila);
        if (clave.isEmpty()) return Paso::Omitida;
        // The invoice is written at its last row.
        int primera = fila;
        if (!UltimaFila(
                fila, [&](int r) { return t(2, r); }, primera, !enBloque))
            return Paso::Omitida;
        p.primera = primera;
        const auto rehusa = [&](int r, const QString &texto) {
            ident = identidad(r);
            mensaje = texto;
            return Paso::Rechazada;
        };
        // The number: from the key's first digit to its end.
        const auto [letras, numero] = qv::depositos::NumDocumentoBuscado(clave);
        if (numero < 1) {
            mensaje = QStringLiteral("No se localizó en número consecutivo de la factura. Fac(%1). ").arg(clave);
            return Paso::Detiene;
        }
        const QString serie = t(1, primera);
        const QString uuid = t(13, primera);
        const QString llave = serie + QChar(0x1f) + QString::number(numero);
        const QString uuidNormal = uuid.trimmed().toUpper();
        const auto uuidRegistrado = [&] {
            return rehusa(primera,
                          QStringLiteral("Ya se encuentra registrado el documento con el UUID %1. ").arg(uuid));
        };
        if (enBloque) {
            // A number or UUID this run took, or a UUID of blanks (which
            // the books compare with every invoice without one), is judged
            // by the invoice's own save.
            if (numerosDeLaCorrida.contains(llave) ||
                (!uuidNormal.isEmpty() && uuidsDeLaCorrida.contains(uuidNormal)) ||
                (serie.trimmed().isEmpty() && soloNumerosDeLaCorrida.contains(numero)) ||
                (!uuid.isEmpty() && uuidNormal.isEmpty()))
                return Paso::Sola;
            cubre(primera);
            if (enLibros.numero(serie, numero)) return Paso::Omitida;
            if (!uuid.isEmpty() && enLibros.uuid(uuidNormal)) return uuidRegistrado();
        } else {
            QString aviso;
            if (f.IDFacturaClientePorNum(int(numero), serie, true, aviso) > 0) return Paso::Omitida;
            if (!uuid.isEmpty() && f.IDFacturaPorUUID(QStringLiteral("Cliente"), uuid) > 0) return uuidRegistrado();
        }
        const QDate fecha = Fecha(t(7, primera).left(10), i_.estado_.FechaAmericana, i_.sesion_.hoy);
        if (!fecha.isValid())
            return rehusa(primera, QStringLiteral("La fecha '%1' no es una fecha válida. ").arg(t(7, primera)));
        if (const QString cerrado = PeriodoCerrado(fecha.year(), fecha.month()); !cerrado.isNull())
            return rehusa(primera, cerrado);
        ClienteVenta cte = cliente(primera);
        const int idMoneda = moneda(primera);
        const bool dolares = idMoneda != idPesos;
        const Currency tipoCambio = qv::importeDeTexto(t(24, primera));
        if (dolares && tipoCambio <= Currency())
            return rehusa(primera, QStringLiteral("Falta el tipo de cambio de la factura. "));
        if (cte.id <= 0) {
            // Registered by the invoice's own save.
            if (enBloque) return Paso::Sola;
            if (t(5, primera).isEmpty()) return rehusa(primera, QStringLiteral("No está registrado el cliente. "));
            if (const QString error = altaCliente(primera, cte); !error.isEmpty())
                return rehusa(primera, error + QStringLiteral(". No está registrado el cliente. "));
            p.clienteNuevo = llaveCliente(primera);
            p.cliente = cte;
        }
        const QString estatus = t(6, primera).toUpper();
        const Currency totalPrimera = qv::importeDeTexto(t(11, primera));
        const bool cancelada = totalPrimera <= Currency() || estatus == u"CANCELADO" || estatus == u"CANCELADA";
        CuentasDolares enDolares;
        if (dolares && enBloque) enDolares = cuentasDolares(cte.id, cancelada);

        documents::CabeceraFacturacion &c = p.c;
        c.importada = true;
        // The workbook states no address of the customer.
        c.datosCliente = false;
        c.serie = serie;
        c.numero = numero;
        // Found free above, under this series, in this document's level.
        c.numeroRevisado = true;
        c.idCliente = cte.id;
        c.idCtaCliente = cte.cuenta;
        c.idMoneda = idMoneda;
        c.idRFC = RFCCliente(cte.id);
        c.idTipoFactura = 1;
        c.tipoMoneda = dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
        c.tipoCambio = dolares ? tipoCambio : Currency();
        c.idCtaClientesDolares = clientesDolares;
        c.idCtaImpLocal = impuestoLocal;
        if (dolares && enBloque) {
            // 0: not made yet, the block makes it.
            c.idCtaFluctuacion = enDolares.fluctuacion;
            c.idCtaClienteEnDolares = enDolares.cliente;
        } else if (dolares) {
            c.idCtaFluctuacion = f.BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), cte.id);
        }
        c.fecha = fecha.startOfDay();
        c.cancelada = cancelada;
        c.uuid = uuid;
        const ClaveSAT metodo = claveSAT(metodos, t(14, primera), true);
        const ClaveSAT forma = claveSAT(formas, t(16, primera), false);
        c.metodoPago = metodo.texto;
        c.idCatMetodoPago = metodo.id;
        c.formaPagoFac = forma.texto;
        c.idCatFormaPago = forma.id;
        c.condPago = t(15, primera);
        c.referencia = t(21, primera);
        c.ordenCompra = t(22, primera);

        std::vector<documents::LineaFacturacion> &lineas = p.lineas;
        Currency total;
        for (int r = primera; r <= fila && !c.cancelada; ++r) {
            if (i_.filaEnBlanco(r)) continue;
            const Currency importe = qv::importeDeTexto(t(9, r)), iva = qv::importeDeTexto(t(10, r));
            const Currency totalFila = qv::importeDeTexto(t(11, r)), descuento = qv::importeDeTexto(t(12, r));
            const Currency retencionLocal = qv::importeDeTexto(t(20, r));
            if (retencionLocal < Currency())
                return rehusa(r, QStringLiteral("La retención local de la fila (%1) no puede ser negativa. ")
                                     .arg(qv::conMascara(retencionLocal)));
            const QString descripcion = t(18, r).isEmpty() ? QString() : t(19, r);
            if (importe <= Currency()) {
                // The row only extends the description of the last line.
                if (!lineas.empty()) lineas.back().redaccion += u' ' + descripcion;
                continue;
            }
            documents::LineaFacturacion l;
            l.importe = importe;
            l.descuento = descuento;
            l.subtotal = importe - descuento;
            l.iva = iva;
            l.total = totalFila;
            // A local tax withheld (3 %, a state's tax on payroll) leaves the
            // line's total short of its subtotal and IVA by its amount.
            l.impLocal = retencionLocal;
            l.porcRetLocal = retencionLocal > Currency() ? Currency(3) : Currency();
            if (l.total != l.subtotal + l.iva - l.impLocal)
                return rehusa(r,
                              l.impLocal > Currency()
                                  ? QStringLiteral("El total de la fila (%1) no es el subtotal menos el descuento "
                                                   "más el IVA menos la retención local (%2). ")
                                        .arg(qv::conMascara(l.total), qv::conMascara(l.subtotal + l.iva - l.impLocal))
                                  : QStringLiteral("El total de la fila (%1) no es el subtotal menos el descuento "
                                                   "más el IVA (%2). ")
                                        .arg(qv::conMascara(l.total), qv::conMascara(l.subtotal + l.iva)));
            l.redaccion = descripcion;
            const int posicion = std::max(1, i_.entero(17, r));
            if (!cuentas.linea(l, posicion, iva != Currency() ? tasaAnual : Currency()))
                return rehusa(r, QStringLiteral("No se encontró la subcuenta %1 de VENTAS. ").arg(posicion));
            total += l.total;
            lineas.push_back(l);
        }
        if (!c.cancelada && lineas.empty()) return rehusa(primera, QStringLiteral("La factura no tiene importes. "));
        c.totalLetra = qv::documents::TotalesFactura::TotalEnLetra(
            total, c.tipoMoneda, dolares ? QStringLiteral("USD") : QStringLiteral("M.N."));
        // A rate that leaves no fluctuation is refused by the entry's
        // posting: its own save answers it without undoing a block.
        if (enBloque && dolares && !c.cancelada &&
            documents::fluctuacionFacturacion(lineas, c.tipoMoneda, tipoCambio) <= Currency())
            return Paso::Sola;
        if (enBloque && !documents::entraEnLote(c)) return Paso::Sola;
        return Paso::Registrada;
    };
    // An invoice alone through its own save (at its own level).
    const auto registro = [&](int fila, QStringList &ident, QString &mensaje) {
        Preparada p;
        const Paso paso = prepara(fila, ident, mensaje, false, p);
        if (paso != Paso::Registrada) return paso;
        const documents::FacturacionGuardada g = guardaImportada(p.c, p.lineas, instantaneas);
        if (g.idFactura > 0) {
            tomada(p.c);
            if (!p.clienteNuevo.isEmpty()) clientes.insert(p.clienteNuevo, p.cliente);
            return Paso::Registrada;
        }
        ident = identidad(p.primera);
        mensaje = g.mensaje;
        return Paso::Rechazada;
    };
    if (!i_.DocumentosEnBloque) return i_.correPorDocumento(true, registro);
    // The run in blocks: the invoices checked go into a block written set
    // by set; a block the database refuses is undone and its invoices go
    // one by one through their own save, which answers the refused one.
    const auto revisa = [&](int fila, QStringList &ident, QString &mensaje, QVariantList &valores) {
        Preparada p;
        Paso paso = Paso::Sola;
        try {
            paso = prepara(fila, ident, mensaje, true, p);
        } catch (const CeldaInvalida &) {
            return Paso::Sola;
        } catch (const qv::db::DbError &) {
            return Paso::Sola;
        } catch (const qv::TextConversionError &) {
            return Paso::Sola;
        }
        if (paso != Paso::Registrada) return paso;
        tomada(p.c);
        valores = {fila};
        preparadas.insert_or_assign(fila, std::move(p));
        return Paso::Registrada;
    };
    const auto escribe = [&](const std::vector<QVariantList> &filas) {
        // A block of one invoice gains nothing over its own save: it is
        // handed back untouched, and goes through that save.
        if (filas.size() == 1) {
            preparadas.clear();
            throw qv::db::DbError(QStringLiteral("Una factura sola se guarda por su cuenta. "));
        }
        std::vector<documents::FacturacionLote> lote;
        lote.reserve(filas.size());
        for (const QVariantList &v : filas) {
            auto p = preparadas.find(v.value(0).toInt());
            if (p == preparadas.end()) throw qv::db::DbError(QStringLiteral("Falta una factura del bloque. "));
            const documents::CabeceraFacturacion &c = p->second.c;
            // Accounts the block makes (or, refused, the invoices' own
            // saves): looked up again after it.
            if (c.idMoneda != idPesos && (c.idCtaFluctuacion <= 0 || (!c.cancelada && c.idCtaClienteEnDolares <= 0)))
                deDolares.remove(c.idCliente);
            lote.push_back({std::move(p->second.c), std::move(p->second.lineas)});
            preparadas.erase(p);
        }
        documents::guardaFacturaLote(lote);
    };
    // Committed in batches on PostgreSQL as the record-by-record run was:
    // the invoices written alone (repeats, rates without fluctuation)
    // rewrite the movement counter's row each.
    return i_.correPorBloques(true, revisa, registro, escribe, true, true);
}

// The QUILMER company's point-of-sale invoices: one pesos invoice per key,
// branch and month (rows of one key are its lines), its customer the
// counter customer or the one of its RFC, never created.  With "Verificar
// Clientes" every customer is checked before anything is written; without
// it the first invoice whose customer is missing ends the run.  An invoice
// already in the books for its branch and month is listed and passed over.
FinImportacion ImportacionDocumentos::VentasQuilmer() {
    Tfunc &f = i_.f_;
    Tfunc::InstantaneasFactura instantaneas;
    i_.preparaErrores({"No. FACTURA", "ERROR", "CLAVE", "ESTATUS", "NOMBRE", "RFC"}, {90, 450, 90, 90, 150, 110});
    const auto t = [&](int c, int fila) { return i_.texto(c, fila); };
    const int idPesos = f.IDMonedaPorTipo(QStringLiteral("Pesos"));
    i_.estado_.IDMoneda = idPesos;
    const auto mostrador = [&](int fila) {
        const QString c = t(3, fila).toUpper();
        return c == u"MOSTR" || c == u"MOSTRADOR";
    };
    QHash<QString, ClienteVenta> clientes;
    const auto cliente = [&](int fila) {
        const QString llave = mostrador(fila) ? QStringLiteral("#1") : t(5, fila);
        auto c = clientes.constFind(llave);
        if (c != clientes.constEnd()) return *c;
        ClienteVenta r;
        r.id = mostrador(fila) ? f.IDClientePorNum(1, QStringLiteral("Cliente"), idPesos, r.cuenta)
                               : (t(5, fila).isEmpty() ? 0 : f.IDClientePorRFC(t(5, fila), r.cuenta));
        if (r.id <= 0) r = ClienteVenta();
        return *clientes.insert(llave, r);
    };
    const auto sinCliente = [&](int fila) {
        return QStringLiteral("No está registrado el cliente %1 %2. ")
            .arg(mostrador(fila) ? QStringLiteral("1") : t(3, fila), t(5, fila));
    };
    if (i_.estado_.VerificarClientes) {
        bool rechazado = false;
        for (int fila = 1; fila <= i_.archivo_->filas; ++fila) {
            if (i_.filaEnBlanco(fila) || t(2, fila).isEmpty() || cliente(fila).id > 0) continue;
            rechazado = true;
            i_.estado_.HayErrores = true;
            i_.errores_->agrega(QStringList{t(3, fila), QStringLiteral("Activo"), t(4, fila), t(5, fila), t(2, fila),
                                            QStringLiteral("Cte. %1, no está capturado en el sistema. ")
                                                .arg(mostrador(fila) ? QStringLiteral("1") : t(3, fila))});
        }
        if (rechazado) {
            i_.estado_.TextoErrores = QStringLiteral("No están capturados los clientes de la lista. ");
            return FinImportacion::Detenida;
        }
    }
    CuentasVentas cuentas(f);
    const Currency tasaAnual = f.PorcentajeAnual(QStringLiteral("IVA"), i_.sesion_.hoy.year());
    QHash<QString, int> sucursales;
    return i_.correPorDocumento(true, [&](int fila, QStringList &ident, QString &mensaje) {
        const QString clave = t(2, fila);
        ident = {clave};
        if (clave.isEmpty()) return Paso::Omitida;
        int primera = fila;
        if (!UltimaFila(
                fila, [&](int r) { return t(2, r); }, primera))
            return Paso::Omitida;
        const auto [letras, numero] = qv::depositos::NumDocumentoBuscado(clave);
        if (numero < 1) {
            mensaje = QStringLiteral("No se localizó en número consecutivo de la factura. Fac(%1). ").arg(clave);
            return Paso::Detiene;
        }
        const QString serie = letras;
        const QString marca = t(11, primera);
        const bool electronica = !marca.isEmpty() && marca != u"No";
        QString sucursal = t(12, primera);
        sucursal.replace(QStringLiteral("Suc"), QStringLiteral("ZURPAQ"));
        auto s = sucursales.constFind(sucursal);
        if (s == sucursales.constEnd())
            s = sucursales.insert(
                sucursal, sucursal.isEmpty() ? 0 : std::max(0, TfuncAgencia(f).IDSucursalCompra(sucursal, QString())));
        const QDate fecha = Fecha(t(7, primera).left(10), i_.estado_.FechaAmericana, i_.sesion_.hoy);
        if (!fecha.isValid()) {
            mensaje = QStringLiteral("La fecha '%1' no es una fecha válida. ").arg(t(7, primera));
            return Paso::Rechazada;
        }
        QString aviso;
        if (f.IDFacturaClientePorNumMes(int(numero), fecha.year(), fecha.month(), serie, electronica, *s, false,
                                        aviso) > 0) {
            mensaje = QStringLiteral("Ya existe ese número de factura. ");
            return Paso::Rechazada;
        }
        const ClienteVenta cte = cliente(primera);
        if (cte.id <= 0) {
            mensaje = sinCliente(primera);
            return Paso::Detiene;
        }
        if (const QString cerrado = PeriodoCerrado(fecha.year(), fecha.month()); !cerrado.isNull()) {
            mensaje = cerrado;
            return Paso::Rechazada;
        }
        QString uuid = t(13, primera);
        if (uuid == u"0") uuid.clear();
        const QString estatus = t(6, primera).toUpper();
        documents::CabeceraFacturacion c;
        c.importada = true;
        c.electronica = electronica;
        c.idSucursalComp = *s;
        c.ejAprobacion = 2012;
        c.serie = serie;
        c.numero = numero;
        c.idCliente = cte.id;
        c.idCtaCliente = cte.cuenta;
        c.idMoneda = idPesos;
        c.idRFC = RFCCliente(cte.id);
        c.idTipoFactura = 1;
        c.tipoPago = QStringLiteral("CONTADO");
        c.fecha = fecha.startOfDay();
        c.uuid = uuid;
        c.cancelada =
            qv::importeDeTexto(t(10, primera)) <= Currency() || estatus == u"CANCELADO" || estatus == u"CANCELADA";
        const QString descripcion = QStringLiteral("Venta de mercancía");
        std::vector<documents::LineaFacturacion> lineas;
        Currency total;
        for (int r = primera; r <= fila && !c.cancelada; ++r) {
            if (i_.filaEnBlanco(r)) continue;
            documents::LineaFacturacion l;
            l.importe = l.subtotal = qv::importeDeTexto(t(8, r));
            l.total = qv::importeDeTexto(t(10, r));
            Currency iva = qv::importeDeTexto(t(9, r));
            if (iva <= Currency())
                iva = l.total == l.subtotal ? Currency() : qv::parteProporcional(l.subtotal, tasaAnual, Currency(100));
            // The IVA the books take is what the total leaves over the
            // subtotal; more than a peso away from the one stated refuses.
            if ((iva - (l.total - l.subtotal)).abs() > Currency(1)) {
                ident = {clave};
                mensaje = QStringLiteral(
                              "La cantidad de iva no cuadra con la diferencia entre el total y el importe "
                              "(Fac %1). ")
                              .arg(clave);
                return Paso::Rechazada;
            }
            l.iva = l.total - l.subtotal;
            if (l.subtotal <= Currency()) {
                if (!lineas.empty()) lineas.back().redaccion += u' ' + descripcion;
                continue;
            }
            l.redaccion = descripcion;
            if (!cuentas.linea(l, 1, l.iva > Currency() ? tasaAnual : Currency())) {
                mensaje = QStringLiteral("No se encontró la subcuenta 1 de VENTAS. ");
                return Paso::Rechazada;
            }
            total += l.total;
            lineas.push_back(l);
        }
        if (!c.cancelada && lineas.empty()) {
            mensaje = QStringLiteral("La factura no tiene importes. ");
            return Paso::Rechazada;
        }
        c.totalLetra = qv::documents::TotalesFactura::TotalEnLetra(total, QStringLiteral("Pesos"), QStringLiteral("M.N."));
        const documents::FacturacionGuardada g = guardaImportada(c, lineas, instantaneas);
        if (g.idFactura > 0) return Paso::Registrada;
        mensaje = g.mensaje;
        return Paso::Detiene;
    });
}

}  // namespace qv::importacion
