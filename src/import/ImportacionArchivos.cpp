#include "import/ImportacionArchivos.h"

#include "data/CargaCatCP.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "import/CeldaInvalida.h"
#include "import/ImportacionDocumentos.h"
#include "import/ImportacionFletes.h"
#include "import/ImportacionGuias.h"
#include "import/InformacionFacturas.h"
#include "import/TiposArchivo.h"
#include "parties/GuardadoCliente.h"
#include "parties/GuardadoProveedor.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Espera.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qv::importacion {
namespace {

QString celdaNombrada(int col, int fila) {
    return QStringLiteral("fila %1, columna %2").arg(fila).arg(LetraColumna(col));
}

// The product and service classification catalogues and the tariff
// fractions: one entry per row through one wrapper each.  `requeridas` are
// the columns a row must have to be taken (a row missing one is passed over
// without a word); `identidad` the file columns shown in the first three
// cells of an error row (0: empty).
struct MiembroCatalogo {
    const char *tipo;
    std::initializer_list<int> requeridas;
    std::initializer_list<int> identidad;
    bool fraccion;                                // the error grid of the tariff fractions
    bool sigue;                                   // a refused row does not end the run
    int (*alta)(Tfunc &f, const QStringList &v);  // v[1..3]: the row's columns 1 to 3
};
// The SAT product and service keys, written in blocks (Importacion::Catalogo).
constexpr int kProdServ = 1;

// clang-format off
const MiembroCatalogo kCatalogos[] = {
    {"Fracción Arancelaria", {1, 2}, {1, 2, 3}, true, false,
     [](Tfunc &f, const QStringList &v) { return f.AltaCatalogoFraccionAran(v[1], v[2], v[3]); }},
    {"Catálogo de Productos y Servicios", {1, 2}, {0, 1, 2}, false, false,
     [](Tfunc &f, const QStringList &v) { return f.AltaCatalogoProdServ(v[1], v[2]); }},
    {"Alta Producto Clave", {1, 2}, {0, 1, 2}, false, true,
     [](Tfunc &f, const QStringList &v) { return f.ActualizarProductosClaves(v[1], v[2]); }},
    {"División", {1, 2, 3}, {3, 1, 2}, false, false,
     [](Tfunc &f, const QStringList &v) { return f.AltaCatalogoDivision(v[3], v[1], v[2]); }},
    {"Grupo", {1, 2}, {0, 1, 2}, false, false,
     [](Tfunc &f, const QStringList &v) { return f.AltaCatalogoGrupo(v[1], v[2]); }},
};
// clang-format on

// The shared carta porte catalogues of the central database: each row one
// catalogue row, numbered by its file-grid row (skipped rows keep their
// number); no check of the import's own.  `entero` is the column read as a
// whole number (0: none), read on every row before the key is looked at.
struct MiembroCartaPorte {
    const char *tipo;
    int columnas;
    std::initializer_list<int> requeridas;
    std::initializer_list<const char *> titulos;
    std::initializer_list<int> anchos;
    int entero;
    int (*inserta)(Tfunc &f, int numero, const QStringList &v, int entero);  // v[1..columnas]
    // The catalogue the rows go to in blocks: the one `inserta` writes, its
    // values the same ones in the same order.
    qv::data::CatalogoCP catalogo;
};

// clang-format off
const MiembroCartaPorte kCartaPorte[] = {
    {"CATCP Municipio", 3, {1}, {"CLAVE MUNICIPIO", "CLAVE ESTADO", "DESCRIPCION", "ERROR"}, {90, 90, 120, 120}, 0,
     [](Tfunc &f, int n, const QStringList &v, int) { return f.InsertaCatCPMunicipio(n, v[1], v[2], v[3]); },
     qv::data::CatalogoCP::Municipio},
    {"CATCP CodigosPostales", 4, {1},
     {"CLAVE CODIGO POSTAL", "CLAVE ESTADO", "CLAVE MUNICIPIO", "CLAVE LOCALIDAD", "DESCRIPCION", "ERROR"},
     {90, 100, 100, 100, 150, 150}, 5,
     [](Tfunc &f, int n, const QStringList &v, int e) { return f.InsertaCatCPCodigoPostal(n, v[1], v[2], v[3], v[4], e); },
     qv::data::CatalogoCP::CodigoPostal},
    {"Clase", 6, {1, 2}, {"TIPO", "CLAVE", "DESCRIPCION", "ERROR"}, {90, 90, 120, 120}, 0,
     [](Tfunc &f, int n, const QStringList &v, int) {
         return f.InsertaCatCPEstacion(n, v[1], v[2], v[3], v[4], v[5], v[6]);
     },
     qv::data::CatalogoCP::Estaciones},
};
// clang-format on

// The freight catalogues: each row through one or a few wrappers, the first
// refusal listed and the end of the run.  The members differ in their error
// grid and in what a row writes (Importacion::Fletes).
struct MiembroFletes {
    const char *tipo;
    std::initializer_list<const char *> titulos;
    std::initializer_list<int> anchos;
};
const MiembroFletes kFletes[] = {
    {"Ciudades", {"CVE CIUDAD", "NOM CIUDAD", "ERROR"}, {90, 96, 120}},
    {"Fracciones", {"CVE FRACCION", "DESCRIPCION", "CLASE", "ERROR"}, {90, 120, 90, 120}},
    {"Tipos Recolección y Entrega",
     {"TIPO REC ENTREGA", "NUM REC ENTREGA", "NOM REC ENTREGA", "ERROR"},
     {90, 90, 90, 120}},
    {"Tarifas Recolección y Entrega", {"DE", "HASTA", "RECOLECCION", "ENTREGA", "ERROR"}, {90, 90, 90, 80, 120}},
    {"Tarifas Fracciones", {"CVE CIUDAD", "CIUDAD", "CLASE", "ERROR"}, {90, 100, 70, 120}},
};
enum { Ciudades, Fracciones, TiposRecEntrega, TarifasRecEntrega, TarifasFracciones };

// The date of a cell as the workbook reader gives it ("dd/mm/yyyy", with the
// time when it has one); blank is the empty date.
QDateTime fechaDe(const QString &texto, int col, int fila) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    for (const char *formato : {"dd/MM/yyyy", "dd/MM/yyyy hh:mm:ss", "d/M/yyyy", "dd/MM/yyyy hh:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    throw CeldaInvalida(QStringLiteral("La celda de la %1 ('%2') no es una fecha válida (dd/mm/aaaa).")
                            .arg(celdaNombrada(col, fila), t));
}

}  // namespace

Importacion::Importacion(Tfunc &f, qv::db::Connection &c, EstadoAltaArchivos &estado) : f_(f), c_(c), estado_(estado) {}

bool Importacion::TieneRutina(const QString &tipo) {
    if (ImportacionFletes::TieneRutina(tipo) || ImportacionDocumentos::TieneRutina(tipo) ||
        ImportacionGuias::TieneRutina(tipo) || tipo == u"Obtener Info Facturas")
        return true;
    for (const MiembroFletes &m : kFletes)
        if (tipo == QString::fromUtf8(m.tipo)) return true;
    for (const MiembroCartaPorte &m : kCartaPorte)
        if (tipo == QString::fromUtf8(m.tipo)) return true;
    for (const MiembroCatalogo &m : kCatalogos)
        if (tipo == QString::fromUtf8(m.tipo)) return true;
    return tipo == u"Obtener nombres" || tipo == u"Agregar sucursales de compras" || tipo == u"Tab Prov 1" ||
           tipo == u"Tab Prov 2" || tipo == u"Clientes" || tipo == u"Vendedores" || tipo == u"Clientes Vendedores" ||
           tipo == u"Proveedores" || tipo == u"Productos" || tipo == u"Productos precios";
}

QString Importacion::revisaFila(int fila, const std::function<QString()> &revisa) const {
    try {
        return revisa();
    } catch (const CeldaInvalida &e) {
        return e.texto();
    } catch (const qv::TextConversionError &e) {
        return QStringLiteral("Fila %1: %2").arg(fila).arg(e.message());
    }
}

QString Importacion::texto(int col, int fila) const {
    return archivo_->celda(col, fila).trimmed();
}

bool Importacion::filaEnBlanco(int fila) const {
    for (int col = 1; col <= archivo_->columnas; ++col)
        if (!texto(col, fila).isEmpty()) return false;
    return true;
}

int Importacion::entero(int col, int fila) const {
    const QString celda = archivo_->celda(col, fila);
    const QString t = celda.trimmed();
    // The grid itself shows the whole number as the user typed it: trimmed,
    // and without the decimals the workbook may have kept ("12.0"), so the
    // file grid and the error grid list "12".
    const auto muestra = [&](const QString &limpio) {
        if (limpio != celda && archivo_->ponCelda) archivo_->ponCelda(col, fila, limpio);
    };
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok || t.isEmpty()) {
        muestra(t);
        return ok ? n : 0;
    }
    const double d = t.toDouble(&ok);
    if (ok && d == double(qint64(d)) && d >= -2147483648.0 && d <= 2147483647.0) {
        muestra(QString::number(int(d)));
        return int(d);
    }
    throw CeldaInvalida(
        QStringLiteral("La celda de la %1 ('%2') no es un número entero válido.").arg(celdaNombrada(col, fila), t));
}

QDateTime Importacion::fechaOHoy(int col, int fila) const {
    const QString t = texto(col, fila);
    return t.isEmpty() ? QDateTime(sesion_.hoy, QTime(0, 0)) : fechaDe(t, col, fila);
}

FinImportacion Importacion::Ejecuta(const ArchivoLeido &archivo, ErroresImportacion &errores,
                                    const std::function<void(qint64, qint64)> &avance) {
    archivo_ = &archivo;
    errores_ = &errores;
    avance_ = avance;
    Registradas = 0;
    FilaCancelada = 0;
    Aviso.clear();
    Reporte = {};
    sesion_.idEmpresa = dbmAdministrativo ? dbmAdministrativo->IDEmpresa : 0;
    sesion_.idSucursal = dbmAdministrativo ? dbmAdministrativo->IDSucursal : 0;
    sesion_.usuario = dbmAdministrativo ? dbmAdministrativo->NomUsuario : QString();
    sesion_.hoy = f_.Reloj ? f_.Reloj() : QDate::currentDate();
    // The dispatch table, in its order: the first equal text runs.
    const QString &tipo = estado_.TipoArchivo;
    for (int i = 0; i < int(std::size(kCartaPorte)); ++i)
        if (tipo == QString::fromUtf8(kCartaPorte[i].tipo)) return CartaPorte(i);
    for (int i = 0; i < int(std::size(kCatalogos)); ++i)
        if (tipo == QString::fromUtf8(kCatalogos[i].tipo)) return Catalogo(i);
    if (tipo == u"Obtener nombres") return ObtenerNombres();
    if (tipo == u"Agregar sucursales de compras") return SucursalesCompras();
    if (tipo == u"Clientes") return estado_.EsQUILMER ? ClientesQuilmer() : Clientes();
    if (tipo == u"Clientes Vendedores") return ClientesVendedores();
    if (tipo == u"Proveedores") return estado_.EsQUILMER ? ProveedoresQuilmer() : Proveedores();
    if (tipo == u"Tab Prov 1" || tipo == u"Tab Prov 2") return TablaTrabajo(tipo == u"Tab Prov 1");
    for (int i = 0; i < int(std::size(kFletes)); ++i)
        if (tipo == QString::fromUtf8(kFletes[i].tipo)) return Fletes(i);
    if (ImportacionFletes::TieneRutina(tipo)) return ImportacionFletes(*this).Ejecuta(tipo);
    if (ImportacionDocumentos::TieneRutina(tipo)) return ImportacionDocumentos(*this).Ejecuta(tipo);
    if (ImportacionGuias::TieneRutina(tipo)) return ImportacionGuias(*this).Ejecuta(tipo);
    if (tipo == u"Obtener Info Facturas") return InformacionFacturas(*this).Ejecuta();
    if (tipo == u"Productos") return Productos();
    if (tipo == u"Productos precios") return ProductosPrecios();
    if (tipo == u"Vendedores") return Vendedores();
    return FinImportacion::SinRutina;
}

FinImportacion Importacion::Catalogo(int i) {
    const MiembroCatalogo &m = kCatalogos[i];
    if (m.fraccion)
        preparaErrores({"CLAVE FRACCON", "DESCRIPCION", "CLAVE UNIDAD ADUANA", "ERROR"}, {100, 200, 100, 120});
    else
        preparaErrores({"TIPO", "CLAVE", "DESCRIPCION", "ERROR"}, {90, 90, 120, 120});
    const auto lee = [&](int fila, QStringList &identidad, QStringList &v) {
        v = {QString(), texto(1, fila), texto(2, fila), texto(3, fila)};
        for (int col : m.identidad) identidad << v[col];
        for (int col : m.requeridas)
            if (v[col].isEmpty()) return false;
        estado_.TextoErrores.clear();
        return true;
    };
    const Registro registro = [&](int fila, QStringList &identidad, QString &mensaje) {
        QStringList v;
        if (!lee(fila, identidad, v)) return Paso::Omitida;
        if (m.alta(f_, v) > 0) return Paso::Registrada;
        mensaje = f_.MensajeError;
        return Paso::Rechazada;
    };
    if (i != kProdServ) return corre(m.sigue, registro);
    // The entry's own checks (stpAltaCatalogoProdServ) over the run: a key or
    // a description in capitals already in the catalogue or earlier in the
    // file.  The catalogue is read once; a row they do not clear goes alone
    // through the entry, which refuses it with its own message.
    QSet<QString> claves, descripciones;
    {
        qv::db::Query q(c_, QStringLiteral("SELECT claveprodserv, upper(descripcion) AS d FROM \"cat claveprodserv\""));
        q.open();
        for (; !q.eof(); q.next()) {
            claves.insert(q.field(QStringLiteral("claveprodserv")).asString());
            descripciones.insert(q.field(QStringLiteral("d")).asString());
        }
    }
    return correPorBloques(
        m.sigue,
        [&](int fila, QStringList &identidad, QString &, QVariantList &valores) {
            QStringList v;
            if (!lee(fila, identidad, v)) return Paso::Omitida;
            const QString descripcion = v[2].toUpper();
            if (claves.contains(v[1]) || descripciones.contains(descripcion)) return Paso::Sola;
            claves.insert(v[1]);
            descripciones.insert(descripcion);
            // The catalogue's texts refuse NULL: a run without a session's user writes it empty.
            valores = {qv::data::ValorCatCP(v[1]), qv::data::ValorCatCP(v[2]), qv::data::ValorCatCP(sesion_.usuario)};
            return Paso::Registrada;
        },
        registro,
        [&](const std::vector<QVariantList> &filas) {
            qv::db::BulkInsert carga(
                c_, QStringLiteral("cat claveprodserv"),
                {QStringLiteral("claveprodserv"), QStringLiteral("descripcion"), QStringLiteral("usuario")});
            for (const QVariantList &fila : filas) carga.add(fila);
            carga.finish();
        });
}

// A whole number as the postal-code catalogue holds it: blank or "-" is 0,
// a text with a decimal point or a thousands comma is rounded.
int Importacion::enteroRedondeado(int col, int fila) const {
    const QString t = texto(col, fila);
    if (t.isEmpty() || t == u"-") return 0;
    if (t.contains(u'.') || t.contains(u',')) {
        bool ok = false;
        const double d = QString(t).remove(u',').toDouble(&ok);
        if (ok && d > -2147483648.0 && d < 2147483647.0) return int(std::llround(d));
    }
    return entero(col, fila);
}

FinImportacion Importacion::CartaPorte(int i) {
    const MiembroCartaPorte &m = kCartaPorte[i];
    preparaErrores(m.titulos, m.anchos);
    // The row's columns, its identity and its whole number; false for a row
    // passed over.
    const auto lee = [&](int fila, QStringList &identidad, QStringList &v, int &entero) {
        v = QStringList{QString()};
        for (int c = 1; c <= m.columnas; ++c) v << texto(c, fila);
        for (int c = 1; c < int(m.titulos.size()) && c <= m.columnas; ++c) identidad << v[c];
        while (identidad.size() < int(m.titulos.size()) - 1) identidad << QString();
        entero = m.entero ? enteroRedondeado(m.entero, fila) : 0;
        for (int col : m.requeridas)
            if (v[col].isEmpty()) return false;
        return true;
    };
    // No check of the import's own: every row read goes into the block.
    return correPorBloques(
        false,
        [&](int fila, QStringList &identidad, QString &, QVariantList &valores) {
            QStringList v;
            int entero = 0;
            if (!lee(fila, identidad, v, entero)) return Paso::Omitida;
            valores.reserve(m.columnas + 2);
            valores << fila;
            for (int c = 1; c <= m.columnas; ++c) valores << qv::data::ValorCatCP(v[c]);
            if (m.entero) valores << entero;
            return Paso::Registrada;
        },
        [&](int fila, QStringList &identidad, QString &mensaje) {
            QStringList v;
            int entero = 0;
            if (!lee(fila, identidad, v, entero)) return Paso::Omitida;
            if (m.inserta(f_, fila, v, entero) > 0) return Paso::Registrada;
            mensaje = f_.MensajeError;
            return Paso::Rechazada;
        },
        [&](const std::vector<QVariantList> &filas) {
            const auto carga = qv::data::CargaCatCP(c_, m.catalogo);
            for (const QVariantList &fila : filas) carga->add(fila);
            carga->finish();
        });
}

// The full name of column 5 into given name (column 4) and surnames
// (columns 2 and 3): the last two words are the surnames, every word before
// them the given name; with two words the first is the given name and the
// surnames stay empty.  Only the grid changes.
FinImportacion Importacion::ObtenerNombres() {
    errores_->usada = false;
    if (!archivo_->ponCelda) return FinImportacion::SinRutina;
    for (int fila = 1; fila <= archivo_->filas; ++fila) {
        const QString completo = texto(5, fila);
        QList<qsizetype> blancos;
        for (qsizetype i = 0; i < completo.size(); ++i)
            if (completo[i] == u' ') blancos << i;
        QString nombre, paterno, materno;
        const qsizetype n = blancos.size();
        if (n == 1) nombre = completo.left(blancos[0]);
        if (n >= 2) {
            const qsizetype a = blancos[n - 2], b = blancos[n - 1];
            nombre = completo.left(a);
            paterno = completo.mid(a + 1, b - a - 1);
            materno = completo.mid(b + 1);
        }
        archivo_->ponCelda(2, fila, paterno.trimmed());
        archivo_->ponCelda(3, fila, materno.trimmed());
        archivo_->ponCelda(4, fila, nombre.trimmed());
    }
    return FinImportacion::Completa;
}

// The purchase branch of invoices already in the books, by invoice id and
// branch key: a row without an id, with a branch not found or naming no
// invoice of the company is listed and the others go on.
FinImportacion Importacion::SucursalesCompras() {
    preparaErrores({"IDFactura", "Sucursal", "IDSucursal", "ERROR"}, {80, 120, 80, 200});
    estado_.TextoErrores.clear();
    TfuncAgencia agencia(f_);
    QHash<QString, int> sucursales;
    qv::db::Query cambia(c_, QStringLiteral("UPDATE facturas SET idsucursalcomp = :s WHERE idfactura = :f AND "
                                            "idempresa = :e"));
    return corre(true, [&](int fila, QStringList &identidad, QString &mensaje) {
        const QString clave = texto(2, fila);
        identidad = {texto(1, fila), clave, QStringLiteral("0")};
        const int factura = entero(1, fila);
        if (!sucursales.contains(clave))
            sucursales.insert(clave, clave.isEmpty() ? 0 : agencia.IDSucursalCompra(clave, QString()));
        const int sucursal = sucursales.value(clave);
        if (factura <= 0 || sucursal <= 0) {
            mensaje = QStringLiteral("Errores al obtener los datos");
            return Paso::Rechazada;
        }
        identidad[2] = QString::number(sucursal);
        cambia.bind(QStringLiteral("s"), sucursal)
            .bind(QStringLiteral("f"), factura)
            .bind(QStringLiteral("e"), sesion_.idEmpresa);
        if (cambia.exec() == 1) return Paso::Registrada;
        mensaje = QStringLiteral("No se encontró la factura %1 en la empresa").arg(factura);
        return Paso::Rechazada;
    });
}

FinImportacion Importacion::Fletes(int i) {
    const MiembroFletes &m = kFletes[i];
    preparaErrores(m.titulos, m.anchos);
    const QDateTime ahora(sesion_.hoy, QTime::currentTime());
    // The pick-up and delivery types the tariffs go to, found once.
    int recoleccion = 0, entrega = 0;
    if (i == TarifasRecEntrega) {
        recoleccion = f_.IDRecoleccionPorNombre(QStringLiteral("Recolección"), QStringLiteral("Mismo domicilio"));
        entrega = f_.IDRecoleccionPorNombre(QStringLiteral("Entrega"), QStringLiteral("Mismo domicilio"));
    }
    QHash<QString, int> ciudades;
    return corre(false, [&, i](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return texto(col, fila); };
        const auto rehusa = [&](const QString &texto) {
            mensaje = texto;
            return Paso::Rechazada;
        };
        const auto escribe = [&](int resultado) { return resultado > 0 ? Paso::Registrada : rehusa(f_.MensajeError); };
        switch (i) {
            case Ciudades: {
                identidad = {t(1), t(2)};
                const int estado = f_.IDEntidadFederativaPorNombre(t(5));
                const qv::Currency kms = qv::importeDeTexto(t(4));
                // The number inside the record's own level, never a MAX read
                // before it.
                const qint64 numero =
                    qv::db::Numbering::next(c_, QStringLiteral("ciudades"), QStringLiteral("numciudad"),
                                            {{QStringLiteral("idempresa"), sesion_.idEmpresa},
                                             {QStringLiteral("idsucursal"), sesion_.idSucursal}});
                return escribe(f_.AltaCiudades(estado, int(numero), t(1), t(2), t(3), kms, ahora));
            }
            case Fracciones:
                identidad = {t(1), t(2), t(3)};
                return escribe(f_.AltaFraccionClase(entero(1, fila), entero(3, fila), QString(), t(2)));
            case TiposRecEntrega:
                identidad = {t(1), t(2), t(3)};
                return escribe(f_.AltaTiposRecEntrega(t(1), entero(2, fila), t(3), ahora));
            case TarifasRecEntrega: {
                const qv::Currency de = qv::importeDeTexto(t(1)), hasta = qv::importeDeTexto(t(2));
                const qv::Currency tarifaRec = qv::importeDeTexto(t(3)), tarifaEnt = qv::importeDeTexto(t(4));
                identidad = {qv::conMascara(de), qv::conMascara(hasta), qv::conMascara(tarifaRec),
                             qv::conMascara(tarifaEnt)};
                if (de > hasta)
                    return rehusa(QStringLiteral("La cantidad final debe ser mayor o igual a la inicial, verifique"));
                bool escrita = false;
                if (tarifaRec > qv::Currency()) {
                    if (recoleccion <= 0)
                        return rehusa(QStringLiteral("Seleccione el tipo de recolección para la tarifa. "));
                    if (f_.AltaTarifaRecEntrega(recoleccion, hasta, tarifaRec, ahora) <= 0)
                        return rehusa(f_.MensajeError);
                    escrita = true;
                }
                if (tarifaEnt > qv::Currency()) {
                    if (entrega <= 0) return rehusa(QStringLiteral("Seleccione el tipo de entrega para la tarifa. "));
                    if (f_.AltaTarifaRecEntrega(entrega, hasta, tarifaEnt, ahora) <= 0) return rehusa(f_.MensajeError);
                    escrita = true;
                }
                return escrita ? Paso::Registrada : Paso::Omitida;
            }
            case TarifasFracciones: {
                identidad = {t(1), t(2), QString()};
                if (!ciudades.contains(t(1))) ciudades.insert(t(1), f_.IDCiudadPorClave(t(1)));
                const int ciudad = ciudades.value(t(1));
                bool escrita = false;
                for (int clase = 1; clase <= 5; ++clase) {
                    const qv::Currency tarifa = qv::importeDeTexto(t(4 + clase));
                    if (tarifa <= qv::Currency()) continue;
                    identidad[2] = QString::number(clase);
                    if (f_.AltaTarifaClaseCiudad(ciudad, clase, tarifa, ahora) <= 0) return rehusa(f_.MensajeError);
                    escrita = true;
                }
                return escrita ? Paso::Registrada : Paso::Omitida;
            }
        }
        return Paso::Omitida;
    });
}

// Every row of the workbook, blank ones too, into a working table of the
// firm for queries run elsewhere: texts as they stand, dates "dd/mm/yyyy"
// (blank: the empty date), amounts to four decimals (blank: 0).  A cell that
// is no date or number stops the load there with its row and column named;
// the rows before it stay.
FinImportacion Importacion::TablaTrabajo(bool primera) {
    errores_->usada = false;
    enum Tipo { T, F, N };
    struct Columna {
        const char *nombre;
        Tipo tipo;
    };
    static const std::vector<Columna> tabla1{
        {"razonsocil", T}, {"sucursal", T}, {"tipo", T},     {"clave", T}, {"cliente", T}, {"nombre", T}, {"rfc", T},
        {"estatus", T},    {"fecha", F},    {"subtotal", N}, {"iva", N},   {"total", N},   {"uuid", T}};
    static const std::vector<Columna> tabla2{
        {"uuid", T}, {"rfcreceptor", T}, {"nombrereceptor", T}, {"fecha", F}, {"monto", N}};
    const std::vector<Columna> &columnas = primera ? tabla1 : tabla2;
    QStringList nombres;
    for (const Columna &c : columnas) nombres << QString::fromLatin1(c.nombre);
    FinImportacion fin = FinImportacion::Completa;
    qv::db::Transaction corrida(c_);
    qv::db::BulkInsert carga(c_, primera ? QStringLiteral("a tabla1") : QStringLiteral("a tabla2"), nombres);
    int fila = 1;
    try {
        for (; fila <= archivo_->filas; ++fila) {
            if (avance_) avance_(fila - 1, archivo_->filas);
            QVariantList valores;
            for (int i = 0; i < int(columnas.size()); ++i) {
                const int col = i + 1;
                const QString celda = archivo_->celda(col, fila);
                if (columnas[size_t(i)].tipo == T) {
                    valores << celda;
                } else if (columnas[size_t(i)].tipo == F) {
                    valores << fechaDe(celda, col, fila);
                } else {
                    try {
                        valores << QVariant::fromValue(qv::importeDeTexto(celda).raw());
                    } catch (const qv::TextConversionError &) {
                        throw CeldaInvalida(QStringLiteral("La celda de la %1 ('%2') no es un número válido.")
                                                .arg(celdaNombrada(col, fila), celda.trimmed()));
                    }
                }
            }
            carga.add(valores);
            ++Registradas;
        }
    } catch (const CeldaInvalida &e) {
        Aviso = e.texto() + QStringLiteral(" Se cargaron las filas anteriores.");
        fin = FinImportacion::Detenida;
    } catch (const qv::ui::Cancelada &) {
        fin = FinImportacion::Cancelada;
        FilaCancelada = fila;
    }
    carga.finish();
    corrida.commit();
    return fin;
}

FinImportacion Importacion::Proveedores() {
    preparaErrores({"TIPO PROVEEDOR", "No. PROVEEDOR", "NOMBRE DEL PROVEEDOR", "ERROR"}, {90, 90, 120, 120});
    GuardadoProveedor guardado(f_, c_);
    return corre(false, [&](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return texto(col, fila); };
        Tfunc::Proveedor p;
        p.tipoProveedor = t(1);
        p.paterno = t(5);
        p.materno = t(6);
        p.nombre = t(7);
        p.nomProveedor = t(8);
        if (p.nomProveedor.isEmpty())
            p.nomProveedor =
                GuardadoCliente::NombreCompleto(QStringLiteral("NPM"), true, p.nombre, p.paterno, p.materno)
                    .simplified();
        identidad = {p.tipoProveedor, t(2), p.nomProveedor};
        p.numProveedor = entero(2, fila);
        if (p.numProveedor <= 0) return Paso::Omitida;
        // The person type goes as typed; the RFC check reads it in the
        // master's spelling.
        p.tipoPersona = t(4);
        const QString persona = p.tipoPersona.toUpper();
        const bool moral = persona == u"MORAL";
        p.rfc = moral ? QLatin1Char(' ') + t(3) : t(3);
        p.idMoneda = estado_.IDMoneda;
        p.domicilio = t(9);
        p.colonia = t(10);
        p.numExterior = t(11);
        p.numInterior = t(12);
        p.localidad = t(13);
        p.estado = t(14);
        p.pais = t(15);
        p.codigoPostal = entero(16, fila);
        p.telefono1 = t(17);
        const QString sucursales = t(18).toUpper();
        p.tieneSucursales = sucursales == u"1" || sucursales == u"SI" || sucursales == u"SÍ";
        p.esMatriz = true;
        p.fechaRegistro = QDateTime(sesion_.hoy, QTime::currentTime());
        p.idEmpresa = sesion_.idEmpresa;
        p.idSucursal = sesion_.idSucursal;
        p.porcentajeIVA = qv::Currency(16);
        p.usuario = sesion_.usuario;
        const QString tipoRFC = moral                                          ? QStringLiteral("Moral")
                                : persona == u"FÍSICA" || persona == u"FISICA" ? QStringLiteral("Física")
                                                                               : p.tipoPersona;
        if (!guardado.RevisaRFC(tipoRFC, p.rfc) ||
            !guardado.RevisaRFCNuevo(p.rfc, sesion_.idEmpresa, p.idMoneda, p.tipoProveedor, p.tieneSucursales)) {
            mensaje = guardado.Mensaje;
            return Paso::Rechazada;
        }
        // A branch of a supplier already registered with branches.
        if (guardado.OtroConSucursales) p.esMatriz = false;
        if (guardado.Alta(p) > 0) return Paso::Registrada;
        mensaje = guardado.Mensaje;
        return Paso::Rechazada;
    });
}

FinImportacion Importacion::Productos() {
    preparaErrores({"No. PROD", "CODIGO", "DESCRIPCION", "ERROR"}, {90, 90, 120, 120});
    // The catalogue lookups of the run, each key once.
    struct Unidad {
        int id = 0;
        QString texto;
    };
    QHash<QString, Unidad> unidades;
    QHash<QString, int> cuentas, clavesSat;
    // The unit as the product keeps it, and its SAT id: the column 13 key
    // (or the unit text taken as a key) first, then the unit text as a
    // catalogue name; key and name at hand give "key - name".
    const auto unidadDe = [&](const QString &unidad, const QString &clave) {
        const QString llave = clave + u'|' + unidad;
        if (const auto it = unidades.constFind(llave); it != unidades.constEnd()) return *it;
        QString nombre;
        int id = f_.IDCatClaveUnidad(clave.isEmpty() ? unidad : clave, nombre);
        int idPorNombre = 0;
        QString clavePorNombre;
        f_.IDCatClaveUnidadPorNombre(unidad, idPorNombre, clavePorNombre);
        if (id <= 0) {
            id = std::max(0, idPorNombre);
            nombre = idPorNombre > 0 ? unidad : QString();
        }
        Unidad u{id, unidad};
        if (!clavePorNombre.trimmed().isEmpty() && !nombre.trimmed().isEmpty())
            u.texto = clavePorNombre.trimmed() + QStringLiteral(" - ") + nombre.trimmed();
        unidades.insert(llave, u);
        return u;
    };
    return corre(true, [&](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return texto(col, fila); };
        identidad = {t(2), t(3), t(4)};
        Tfunc::Producto p;
        p.tipoProducto = t(1).isEmpty() ? QStringLiteral("Servicios") : t(1);
        p.numProducto = entero(2, fila);
        p.claveProducto = t(3);
        p.descripcion = t(4);
        p.marcaProducto = t(5);
        p.familia = t(6);
        const QString unidad = t(7).isEmpty() ? QStringLiteral("Pieza") : t(7);
        const qv::Currency precio = qv::importeDeTexto(t(9));
        const qv::Currency ieps = qv::importeDeTexto(t(10));
        const qv::Currency precioIEPS = qv::importeDeTexto(t(11));
        const QString claveSat = t(12);
        const Unidad u = unidadDe(unidad, t(13));
        p.uniMedProducto = u.texto;
        if (!cuentas.contains(t(8)))
            cuentas.insert(t(8), t(8).isEmpty() ? 0 : f_.IDSubCuentaPorNomFijoMayor(t(8), QStringLiteral("VENTAS")));
        p.idCuentaContable = std::max(0, cuentas.value(t(8)));
        if (!clavesSat.contains(claveSat)) {
            QString descripcion;
            clavesSat.insert(claveSat, claveSat.isEmpty() ? 0 : f_.IDCatProdServ(claveSat, descripcion));
        }
        const int idProdServ = clavesSat.value(claveSat);
        if (!claveSat.isEmpty() && idProdServ <= 0) {
            mensaje =
                QStringLiteral("La clave de producto o servicio del SAT '%1' no está en el catálogo.").arg(claveSat);
            return Paso::Rechazada;
        }
        if (u.id <= 0) {
            mensaje = QStringLiteral("La unidad '%1' no está en el catálogo de unidades del SAT.")
                          .arg(t(13).isEmpty() ? unidad : t(13));
            return Paso::Rechazada;
        }
        p.nomProducto = QStringLiteral("Redacción");
        p.presentacion = QStringLiteral("No Aplica");
        p.tipoFactura = QStringLiteral("Cliente");
        p.fechaRegistro = QDateTime(sesion_.hoy, QTime::currentTime());
        p.idEmpresa = sesion_.idEmpresa;
        p.idSucursal = sesion_.idSucursal;
        p.usuario = sesion_.usuario;
        // The product, its SAT keys and its first price are one record: a
        // refused key or price takes the product back too.
        const int id = f_.AltaProductos(p);
        if (id <= 0) {
            mensaje = f_.MensajeError;
            return Paso::Detiene;
        }
        if (f_.AltaProductoClave(id, idProdServ, u.id) <= 0) {
            mensaje = f_.MensajeError;
            return Paso::Rechazada;
        }
        if (precio > qv::Currency()) {
            std::array<qv::Currency, 11> precios{};
            precios[0] = precio;
            if (f_.AltaProductosPrecios(id, QDateTime(sesion_.hoy, QTime::currentTime()), precios, 0, ieps,
                                        precioIEPS) <= 0) {
                mensaje = f_.MensajeError;
                return Paso::Rechazada;
            }
        }
        return Paso::Registrada;
    });
}

FinImportacion Importacion::ProductosPrecios() {
    preparaErrores({"COD. PROD", "CODIGO", "DESCRIPCION", "ERROR"}, {90, 90, 120, 120});
    return corre(true, [&](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return texto(col, fila); };
        identidad = {t(1), t(4), t(6)};
        if (t(1).isEmpty()) return Paso::Omitida;
        std::array<qv::Currency, 11> precios{};
        precios[0] = qv::importeDeTexto(t(2));
        int cantidad = 0;
        const int id = f_.IDProductoPorClaveDesc(QStringLiteral("Servicios"), QStringLiteral("Cliente"), t(1), t(3),
                                                 t(4), t(5), t(6), cantidad);
        if (cantidad > 1) {
            mensaje = QStringLiteral("Hay mas de un producto con esas características, no se le registró el precio");
            return Paso::Rechazada;
        }
        if (id <= 0) {
            mensaje =
                QStringLiteral("No se encontró un producto con la clave %1, no se le registró el precio").arg(t(1));
            return Paso::Rechazada;
        }
        if (f_.AltaProductosPrecios(id, QDateTime(sesion_.hoy, QTime::currentTime()), precios, 0, {}, {}) > 0)
            return Paso::Registrada;
        mensaje = f_.MensajeError;
        return Paso::Rechazada;
    });
}

FinImportacion Importacion::Vendedores() {
    preparaErrores({"No. VENDEDOR", "Nom. VENDEDOR", "ERROR"}, {90, 90, 120});
    return corre(false, [&](int fila, QStringList &identidad, QString &mensaje) {
        const auto t = [&](int col) { return texto(col, fila); };
        identidad = {t(1), t(5)};
        Tfunc::Vendedor v;
        v.numVendedor = entero(1, fila);
        v.paterno = t(2);
        v.materno = t(3);
        v.nombre = t(4);
        v.nomVendedor = t(5);
        v.tipoPersona = t(6);
        v.rfc = t(7);
        v.domicilio = t(8);
        v.numExterior = t(9);
        v.numInterior = t(10);
        v.colonia = t(11);
        v.codigoPostal = entero(12, fila);
        v.localidad = t(13);
        v.estado = t(14);
        v.pais = t(15);
        // Without "ES MATRIZ" the vendor is a main office without branches.
        if (t(17).isEmpty()) {
            v.esMatriz = true;
            v.tieneSucursales = false;
        } else {
            v.esMatriz = t(17) == u"1";
            v.tieneSucursales = t(16) == u"1";
        }
        v.tipoComision = t(18);
        v.porcentajeComision = qv::importeDeTexto(t(19));
        v.nomUsuario = t(20);
        v.password = archivo_->celda(21, fila);
        v.fechaRegistro = fechaDe(t(22), 22, fila);
        v.idCamion = 0;
        if (f_.AltaVendedores(v) > 0) return Paso::Registrada;
        mensaje = f_.MensajeError;
        return Paso::Rechazada;
    });
}

FinImportacion Importacion::ClientesVendedores() {
    preparaErrores({"No. CLIENTE", "No. VENDEDOR", "ERROR"}, {90, 90, 120});
    return corre(true, [&](int fila, QStringList &identidad, QString &mensaje) {
        identidad = {texto(1, fila), texto(2, fila)};
        if (f_.AltaClienteVendedor(entero(1, fila), entero(2, fila)) > 0) return Paso::Registrada;
        mensaje = f_.MensajeError;
        return Paso::Rechazada;
    });
}

}  // namespace qv::importacion
