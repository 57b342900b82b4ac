#include "database/CatalogosSat.h"

#include "database/BusquedaClaves.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/DataPath.h"
#include "platform/os/Settings.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv::database {

namespace {

using namespace Qt::StringLiterals;

// A catalogue file's records: its bytes (UTF-8), each field unquoted in
// place (a field never grows when its quotes go), and where each field of
// each record lies; no text made of a field until one is asked for.  The
// first record is the column names; blank lines are left out.
class CsvFile {
public:
    static CsvFile read(const QString &file);
    // The first record's fields, trimmed.
    const QStringList &columns() const { return columns_; }
    // The records after the first.
    qsizetype rows() const { return starts_.size() < 3 ? 0 : qsizetype(starts_.size()) - 2; }
    // Field `column` of row `row`: empty past the row's width or for -1.
    QByteArrayView field(qsizetype row, qsizetype column) const {
        const std::size_t first = std::size_t(starts_[std::size_t(row) + 1]);
        const qsizetype width = starts_[std::size_t(row) + 2] - qsizetype(first);
        if (column < 0 || column >= width) return {};
        const Span &f = fields_[first + std::size_t(column)];
        return QByteArrayView(text_.constData() + f.at, f.size);
    }

private:
    // RFC 4180 records: fields separated by commas, quoted fields may hold
    // commas, line breaks and doubled quotes.
    void parse();

    struct Span {
        qsizetype at, size;
    };
    QByteArray text_;
    std::vector<Span> fields_;
    // Where each record's fields start in fields_, and one past the last.
    std::vector<qsizetype> starts_;
    QStringList columns_;
};

CsvFile CsvFile::read(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("No se puede leer el catálogo del SAT %1: %2").arg(file, f.errorString()));
    CsvFile csv;
    csv.text_ = f.readAll();
    // A file that is not well-formed UTF-8 is read as Qt reads it: each bad
    // sequence the replacement character.
    if (!QByteArrayView(csv.text_).isValidUtf8()) csv.text_ = QString::fromUtf8(csv.text_).toUtf8();
    csv.parse();
    if (csv.starts_.size() >= 2) {
        for (qsizetype i = 0; i < csv.starts_[1]; ++i) {
            const Span &c = csv.fields_[std::size_t(i)];
            csv.columns_ << QString::fromUtf8(QByteArrayView(csv.text_.constData() + c.at, c.size)).trimmed();
        }
    }
    return csv;
}

void CsvFile::parse() {
    char *d = text_.data();
    const qsizetype n = text_.size();
    // The field being read lies from `at` to `w`; the bytes read go to `w`,
    // never past the one being read.
    qsizetype i = (n >= 3 && d[0] == '\xEF' && d[1] == '\xBB' && d[2] == '\xBF') ? 3 : 0;
    qsizetype w = 0, at = 0;
    std::size_t first = 0;
    bool quoted = false, any = false;
    const auto keep = [&](qsizetype to) {
        if (w != i) std::memmove(d + w, d + i, std::size_t(to - i));
        w += to - i;
        i = to;
    };
    const auto endField = [&] {
        fields_.push_back({at, w - at});
        at = w;
    };
    const auto endRecord = [&] {
        endField();
        // A blank line is no record; the first record always is (the names).
        if (!starts_.empty() && fields_.size() - first == 1 && fields_.back().size == 0)
            fields_.pop_back();
        else
            starts_.push_back(qsizetype(first));
        first = fields_.size();
    };
    while (i < n) {
        const char c = d[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < n && d[i + 1] == '"') {
                    d[w++] = '"';
                    i += 2;
                } else {
                    quoted = false;
                    ++i;
                }
            } else {
                // The run up to the next quote at once.
                const void *q = std::memchr(d + i, '"', std::size_t(n - i));
                keep(q ? static_cast<const char *>(q) - d : n);
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
            ++i;
        } else if (c == ',') {
            endField();
            any = true;
            ++i;
        } else if (c == '\n' || c == '\r') {
            i += (c == '\r' && i + 1 < n && d[i + 1] == '\n') ? 2 : 1;
            endRecord();
            any = false;
        } else {
            // A plain run up to the next separator, quote or line end.
            qsizetype j = i;
            while (j < n && d[j] != ',' && d[j] != '"' && d[j] != '\n' && d[j] != '\r') ++j;
            keep(j);
            any = true;
        }
    }
    if (any || w > at) endRecord();
    starts_.push_back(qsizetype(fields_.size()));
}

// One source row, read through its file: a field's text made when asked for
// by its column's name.
class Row {
public:
    Row(const CsvFile &file, qsizetype row) : file_(&file), row_(row) {}
    QString value(QLatin1StringView column) const {
        const QStringList &columns = file_->columns();
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns.at(i) == column) return QString::fromUtf8(file_->field(row_, i));
        return {};
    }

private:
    const CsvFile *file_;
    qsizetype row_;
};

// A column taken straight from its source field: a text (trimmed, never
// NULL) or a date of validity (trimmed, empty is NULL).
struct Plain {
    const char *source;
    bool date;
};

// One catalogue table to fill: where its rows come from and how a source row
// becomes the table's columns.
struct Target {
    bool central;         // conta_general or the firm database
    QString table;        // target table
    QString csvFile;      // path under the folder
    QStringList columns;  // target columns, in the order make() gives them
    QStringList keys;     // the columns that identify a row
    std::function<QVariantList(const Row &, int number)> make;
    // When given instead of make(), each column straight from its field: no
    // list or QVariant of a row's values (the product keys, fifty thousand
    // rows into a COPY).
    std::vector<Plain> plain = {};
};

// Texts are never NULL in the catalogue tables: a missing value is the empty text.
QVariant nonNull(const QString &s) {
    return QVariant(s.isNull() ? QString(u""_s) : s);
}

QVariant text(const Row &r, const char *column) {
    return nonNull(r.value(QLatin1StringView(column)).trimmed());
}

// Dates of validity: empty means open.
QVariant date(const Row &r, const char *column) {
    const QString v = r.value(QLatin1StringView(column)).trimmed();
    return v.isEmpty() ? QVariant() : QVariant(v);
}

QVariant flag(const Row &r, const char *column) {
    const QString v = r.value(QLatin1StringView(column)).trimmed();
    return QVariant(v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? 1 : 0);
}

QVariant integer(const Row &r, const char *column) {
    bool ok = false;
    const int v = r.value(QLatin1StringView(column)).trimmed().toInt(&ok);
    return QVariant(ok ? v : 0);
}

// Search words of the units people write by hand on documents.
QString unitTags(const QString &key) {
    static const QHash<QString, QString> tags = {
        {QStringLiteral("H87"), QStringLiteral("PIEZA PIEZAS PZA PZAS PZ PZS")},
        {QStringLiteral("E48"), QStringLiteral("SERVICIO SERVICIOS SERV SRV")},
        {QStringLiteral("ACT"), QStringLiteral("ACTIVIDAD ACTIVIDADES")},
        {QStringLiteral("KGM"), QStringLiteral("KILO KILOS KILOGRAMO KILOGRAMOS KG KGS")},
        {QStringLiteral("GRM"), QStringLiteral("GRAMO GRAMOS GR GRS")},
        {QStringLiteral("LTR"), QStringLiteral("LITRO LITROS LT LTS")},
        {QStringLiteral("MTR"), QStringLiteral("METRO METROS MT MTS")},
        {QStringLiteral("MTK"), QStringLiteral("METRO CUADRADO M2")},
        {QStringLiteral("MTQ"), QStringLiteral("METRO CUBICO M3")},
        {QStringLiteral("TNE"), QStringLiteral("TONELADA TONELADAS TON")},
        {QStringLiteral("XBX"), QStringLiteral("CAJA CAJAS CJA")},
        {QStringLiteral("XPK"), QStringLiteral("PAQUETE PAQUETES PAQ")},
        {QStringLiteral("HUR"), QStringLiteral("HORA HORAS HR HRS")},
        {QStringLiteral("DAY"), QStringLiteral("DIA DIAS")},
        {QStringLiteral("MON"), QStringLiteral("MES MESES")},
        {QStringLiteral("KT"), QStringLiteral("KIT KITS JUEGO JUEGOS")},
        {QStringLiteral("SET"), QStringLiteral("CONJUNTO CONJUNTOS")},
        {QStringLiteral("XUN"), QStringLiteral("UNIDAD UNIDADES UND")},
        {QStringLiteral("KWH"), QStringLiteral("KILOWATT KWH")},
        {QStringLiteral("A9"), QStringLiteral("TARIFA")},
        {QStringLiteral("EA"), QStringLiteral("ELEMENTO ELEMENTOS")},
    };
    return tags.value(key);
}

QString currencyOfBooks(const QString &key) {
    if (key == QLatin1String("MXN")) return QStringLiteral("Pesos");
    if (key == QLatin1String("USD")) return QStringLiteral("Dólares");
    return {};
}

QString personType(const Row &r) {
    const bool fisica = flag(r, "aplica_fisica").toInt() == 1;
    const bool moral = flag(r, "aplica_moral").toInt() == 1;
    if (fisica && !moral) return QStringLiteral("Física");
    if (moral && !fisica) return QStringLiteral("Moral");
    return {};
}

// id / texto catalogues of the SAT with a number, a key and a description.
QVariantList numKeyText(const Row &r, int n) {
    return {n, text(r, "id"), text(r, "texto")};
}
QVariantList numKeyTextDates(const Row &r, int n) {
    return {n, text(r, "id"), text(r, "texto"), date(r, "vigencia_desde"), date(r, "vigencia_hasta")};
}
QVariantList keyTextDates(const Row &r, int) {
    return {text(r, "id"), text(r, "texto"), date(r, "vigencia_desde"), date(r, "vigencia_hasta")};
}

const std::vector<Target> &targets() {
    static const std::vector<Target> list = {
        // Firm database: CFDI catalogues.
        {false,
         QStringLiteral("cat usocfdi"),
         QStringLiteral("csv/cfdi40/c_UsoCFDI.csv"),
         {QStringLiteral("numusocfdi"), QStringLiteral("cveusocfdi"), QStringLiteral("descripcion"),
          QStringLiteral("aplicafisica"), QStringLiteral("aplicamoral"), QStringLiteral("regimenesreceptor"),
          QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("cveusocfdi")},
         [](const Row &r, int n) -> QVariantList {
             return {n,
                     text(r, "id"),
                     text(r, "texto"),
                     flag(r, "aplica_fisica"),
                     flag(r, "aplica_moral"),
                     text(r, "regimenes_fiscales_receptores"),
                     date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        {false,
         QStringLiteral("cat formapago"),
         QStringLiteral("csv/cfdi40/c_FormaPago.csv"),
         {QStringLiteral("numformapago"), QStringLiteral("cveformapago"), QStringLiteral("descripcion"),
          QStringLiteral("bancarizado"), QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("cveformapago")},
         [](const Row &r, int n) -> QVariantList {
             return {n,
                     text(r, "id"),
                     text(r, "texto"),
                     flag(r, "es_bancarizado"),
                     date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        {false,
         QStringLiteral("cat metodopago"),
         QStringLiteral("csv/cfdi40/c_MetodoPago.csv"),
         {QStringLiteral("nummetodopago"), QStringLiteral("cvemetodopago"), QStringLiteral("descripcion"),
          QStringLiteral("encfdi"), QStringLiteral("encomppago"), QStringLiteral("vigenciadesde"),
          QStringLiteral("vigenciahasta")},
         {QStringLiteral("cvemetodopago")},
         [](const Row &r, int n) -> QVariantList {
             // Payment receipts settle the invoices issued "in parcialidades o diferido".
             const QVariant key = text(r, "id");
             return {n,
                     key,
                     text(r, "texto"),
                     1,
                     key.toString() == QLatin1String("PPD") ? 1 : 0,
                     date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        {false,
         QStringLiteral("cat claveunidad"),
         QStringLiteral("csv/cfdi40/c_ClaveUnidad.csv"),
         {QStringLiteral("numclaveunidad"), QStringLiteral("claveunidad"), QStringLiteral("nomunidad"),
          QStringLiteral("descripcion"), QStringLiteral("nota"), QStringLiteral("simbolo"), QStringLiteral("tags"),
          QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("claveunidad")},
         [](const Row &r, int n) -> QVariantList {
             const QString key = text(r, "id").toString();
             return {n,
                     key,
                     text(r, "texto"),
                     text(r, "descripcion"),
                     text(r, "notas"),
                     text(r, "simbolo"),
                     nonNull(unitTags(key)),
                     date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        {false,
         QStringLiteral("cat claveprodserv"),
         QStringLiteral("full/c_ClaveProdServ.csv"),
         {QStringLiteral("claveprodserv"), QStringLiteral("descripcion"), QStringLiteral("similares"),
          QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("claveprodserv")},
         // The whole catalogue's copy lost the SAT's "Sí/Opcional" marks of
         // IVA and IEPS: those columns keep their default (blank, unknown)
         // rather than a "no" the SAT never said.
         {},
         {{"id", false}, {"texto", false}, {"similares", false}, {"vigencia_desde", true}, {"vigencia_hasta", true}}},
        {false,
         QStringLiteral("cat tiporelacion"),
         QStringLiteral("csv/cfdi40/c_TipoRelacion.csv"),
         {QStringLiteral("numtiporelacion"), QStringLiteral("cvetiporelacion"), QStringLiteral("descripcion"),
          QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("cvetiporelacion")},
         numKeyTextDates},
        {false,
         QStringLiteral("cat moneda"),
         QStringLiteral("csv/cfdi40/c_Moneda.csv"),
         {QStringLiteral("nummoneda"), QStringLiteral("cvemoneda"), QStringLiteral("descripcion"),
          QStringLiteral("decimales"), QStringLiteral("tipomoneda"), QStringLiteral("vigenciadesde"),
          QStringLiteral("vigenciahasta")},
         {QStringLiteral("cvemoneda")},
         [](const Row &r, int n) -> QVariantList {
             const QString key = text(r, "id").toString();
             return {n,
                     key,
                     text(r, "texto"),
                     integer(r, "decimales"),
                     nonNull(currencyOfBooks(key)),
                     date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        {false,
         QStringLiteral("cat regimenfiscal"),
         QStringLiteral("csv/cfdi40/c_RegimenFiscal.csv"),
         {QStringLiteral("numregimen"), QStringLiteral("cveregimen"), QStringLiteral("descripcion"),
          QStringLiteral("tipopersona"), QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("cveregimen")},
         [](const Row &r, int n) -> QVariantList {
             return {n,
                     text(r, "id"),
                     text(r, "texto"),
                     nonNull(personType(r)),
                     date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        {false,
         QStringLiteral("cat pais"),
         QStringLiteral("csv/cfdi40/c_Pais.csv"),
         {QStringLiteral("cvepais"), QStringLiteral("descripcion"), QStringLiteral("patroncodigopostal"),
          QStringLiteral("patronidtributaria")},
         {QStringLiteral("cvepais")},
         [](const Row &r, int) -> QVariantList {
             return {text(r, "id"), text(r, "texto"), text(r, "patron_codigo_postal"),
                     text(r, "patron_identidad_tributaria")};
         }},
        {false,
         QStringLiteral("cat estado"),
         QStringLiteral("csv/cfdi40/c_Estado.csv"),
         {QStringLiteral("cvepais"), QStringLiteral("cveestado"), QStringLiteral("nomestado"),
          QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("cvepais"), QStringLiteral("cveestado")},
         [](const Row &r, int) -> QVariantList {
             return {text(r, "pais"), text(r, "estado"), text(r, "texto"), date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        // Firm database: foreign-trade catalogues.
        {false,
         QStringLiteral("cat fraccionarancelaria"),
         QStringLiteral("csv/cce20/cce_20_fracciones_arancelarias.csv"),
         {QStringLiteral("cvefraccion"), QStringLiteral("descripcion"), QStringLiteral("cveunidadad"),
          QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("cvefraccion")},
         [](const Row &r, int) -> QVariantList {
             return {text(r, "fraccion"), text(r, "texto"), text(r, "unidad"), date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        {false,
         QStringLiteral("cat unidadaduana"),
         QStringLiteral("csv/cce20/cce_20_unidades_medida.csv"),
         {QStringLiteral("numunidadad"), QStringLiteral("cveunidadad"), QStringLiteral("descripcion"),
          QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("cveunidadad")},
         numKeyTextDates},
        {false,
         QStringLiteral("cat clavepedimento"),
         QStringLiteral("csv/cce20/cce_20_claves_pedimentos.csv"),
         {QStringLiteral("numclavepedimento"), QStringLiteral("cveclavepedimento"), QStringLiteral("descripcion")},
         {QStringLiteral("cveclavepedimento")},
         numKeyText},
        {false,
         QStringLiteral("cat incoterm"),
         QStringLiteral("csv/cce20/cce_20_incoterms.csv"),
         {QStringLiteral("numincoterm"), QStringLiteral("cveincoterm"), QStringLiteral("descripcion"),
          QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("cveincoterm")},
         numKeyTextDates},
        {false,
         QStringLiteral("cat motivotraslado"),
         QStringLiteral("csv/cce20/cce_20_motivos_traslado.csv"),
         {QStringLiteral("nummotivotraslado"), QStringLiteral("cvemotivotraslado"), QStringLiteral("descripcion")},
         {QStringLiteral("cvemotivotraslado")},
         numKeyText},
        {false,
         QStringLiteral("cat tipooperacion"),
         QStringLiteral("csv/cce20/cce_20_tipos_operacion.csv"),
         {QStringLiteral("numtipooperacion"), QStringLiteral("cvetipooperacion"), QStringLiteral("descripcion")},
         {QStringLiteral("cvetipooperacion")},
         numKeyText},
        // Firm database: carta porte catalogues.
        {false,
         QStringLiteral("catcp configautotransporte"),
         QStringLiteral("csv/ccp31/ccp_31_configuraciones_autotransporte.csv"),
         {QStringLiteral("cveconfigauto"), QStringLiteral("descripcion"), QStringLiteral("numejes"),
          QStringLiteral("numllantas"), QStringLiteral("remolque"), QStringLiteral("vigenciadesde"),
          QStringLiteral("vigenciahasta")},
         {QStringLiteral("cveconfigauto")},
         [](const Row &r, int) -> QVariantList {
             return {text(r, "id"),
                     text(r, "texto"),
                     integer(r, "numero_de_ejes"),
                     integer(r, "numero_de_llantas"),
                     text(r, "remolque"),
                     date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        {false,
         QStringLiteral("catcp cvetransporte"),
         QStringLiteral("csv/ccp31/ccp_31_transportes.csv"),
         {QStringLiteral("numcvetransporte"), QStringLiteral("cvetransporte"), QStringLiteral("descripcion")},
         {QStringLiteral("cvetransporte")},
         numKeyText},
        {false,
         QStringLiteral("catcp figuratransporte"),
         QStringLiteral("csv/ccp31/ccp_31_figuras_transporte.csv"),
         {QStringLiteral("clavefiguratrans"), QStringLiteral("descripcion"), QStringLiteral("vigenciadesde"),
          QStringLiteral("vigenciahasta")},
         {QStringLiteral("clavefiguratrans")},
         keyTextDates},
        {false,
         QStringLiteral("catcp subtiporem"),
         QStringLiteral("csv/ccp31/ccp_31_tipos_remolque.csv"),
         {QStringLiteral("cvesubtiporem"), QStringLiteral("nomremolque"), QStringLiteral("vigenciadesde"),
          QStringLiteral("vigenciahasta")},
         {QStringLiteral("cvesubtiporem")},
         keyTextDates},
        {false,
         QStringLiteral("catcp tipoembalaje"),
         QStringLiteral("csv/ccp31/ccp_31_tipos_embalaje.csv"),
         {QStringLiteral("clavetipoemb"), QStringLiteral("descripcion"), QStringLiteral("vigenciadesde"),
          QStringLiteral("vigenciahasta")},
         {QStringLiteral("clavetipoemb")},
         keyTextDates},
        {false,
         QStringLiteral("catcp tipomateria"),
         QStringLiteral("csv/ccp31/ccp_31_tipos_materia.csv"),
         {QStringLiteral("clavetipomateria"), QStringLiteral("descripcion"), QStringLiteral("vigenciadesde"),
          QStringLiteral("vigenciahasta")},
         {QStringLiteral("clavetipomateria")},
         keyTextDates},
        {false,
         QStringLiteral("catcp tipopermiso"),
         QStringLiteral("csv/ccp31/ccp_31_tipos_permiso.csv"),
         {QStringLiteral("clavetipopermiso"), QStringLiteral("descripcion"), QStringLiteral("clavetransporte"),
          QStringLiteral("vigenciadesde"), QStringLiteral("vigenciahasta")},
         {QStringLiteral("clavetipopermiso")},
         [](const Row &r, int) -> QVariantList {
             return {text(r, "id"), text(r, "texto"), text(r, "clave_transporte"), date(r, "vigencia_desde"),
                     date(r, "vigencia_hasta")};
         }},
        // Central database: small CFDI catalogues.
        {true,
         QStringLiteral("cat exportacion"),
         QStringLiteral("csv/cfdi40/c_Exportacion.csv"),
         {QStringLiteral("numexportacion"), QStringLiteral("cveexportacion"), QStringLiteral("descripcion")},
         {QStringLiteral("cveexportacion")},
         numKeyText},
        {true,
         QStringLiteral("cat objetoimp"),
         QStringLiteral("csv/cfdi40/c_ObjetoImp.csv"),
         {QStringLiteral("numobjetoimp"), QStringLiteral("cveobjetoimp"), QStringLiteral("nomobjetoimp")},
         {QStringLiteral("cveobjetoimp")},
         numKeyText},
        {true,
         QStringLiteral("cat meses"),
         QStringLiteral("csv/cfdi40/c_Meses.csv"),
         {QStringLiteral("nummeses"), QStringLiteral("cvemeses"), QStringLiteral("nommeses")},
         {QStringLiteral("cvemeses")},
         [](const Row &r, int n) -> QVariantList {
             // The number is the month (1 to 12) or the two-month period (13 to 18) the key stands for.
             bool ok = false;
             const int key = text(r, "id").toString().toInt(&ok);
             return {ok ? key : n, text(r, "id"), text(r, "texto")};
         }},
        {true,
         QStringLiteral("cat periodicidad"),
         QStringLiteral("csv/cfdi40/c_Periodicidad.csv"),
         {QStringLiteral("numperiodicidad"), QStringLiteral("cveperiodicidad"), QStringLiteral("nomperiodicidad")},
         {QStringLiteral("cveperiodicidad")},
         numKeyText},
        {true,
         QStringLiteral("cat tipo comprobante"),
         QStringLiteral("csv/cfdi40/c_TipoDeComprobante.csv"),
         {QStringLiteral("numtipocomprobante"), QStringLiteral("cvetipocomprobante"), QStringLiteral("descripcion")},
         {QStringLiteral("cvetipocomprobante")},
         numKeyText},
        {true,
         QStringLiteral("paises sat"),
         QStringLiteral("csv/cfdi40/c_Pais.csv"),
         {QStringLiteral("clavesat"), QStringLiteral("nompaissat")},
         {QStringLiteral("clavesat")},
         [](const Row &r, int) -> QVariantList {
             return {text(r, "id"), text(r, "texto")};
         }},
        // Central database: carta porte catalogues shared by every firm.
        {true,
         QStringLiteral("catcp municipio"),
         QStringLiteral("csv/cfdi40/c_Municipio.csv"),
         {QStringLiteral("nummunicipio"), QStringLiteral("cveestado"), QStringLiteral("cvemunicipio"),
          QStringLiteral("descripcion")},
         {QStringLiteral("cveestado"), QStringLiteral("cvemunicipio")},
         [](const Row &r, int n) -> QVariantList {
             return {n, text(r, "estado"), text(r, "municipio"), text(r, "texto")};
         }},
        {true,
         QStringLiteral("catcp localidad"),
         QStringLiteral("csv/cfdi40/c_Localidad.csv"),
         {QStringLiteral("numlocalidad"), QStringLiteral("cveestado"), QStringLiteral("cvelocalidad"),
          QStringLiteral("descripcion")},
         {QStringLiteral("cveestado"), QStringLiteral("cvelocalidad")},
         [](const Row &r, int n) -> QVariantList {
             return {n, text(r, "estado"), text(r, "localidad"), text(r, "texto")};
         }},
        // The postal codes, their colonias and the carta porte goods keys are
        // not among the files the program ships: a file put in their place is
        // loaded.
        {true,
         QStringLiteral("catcp codigospostales"),
         QStringLiteral("csv/cfdi40/c_CodigoPostal.csv"),
         {QStringLiteral("numcodpostal"), QStringLiteral("cvecodpostal"), QStringLiteral("cveestado"),
          QStringLiteral("cvemunicipio"), QStringLiteral("cvelocalidad"), QStringLiteral("estimulofiscal")},
         {QStringLiteral("cvecodpostal")},
         [](const Row &r, int n) -> QVariantList {
             return {n,
                     text(r, "id"),
                     text(r, "estado"),
                     text(r, "municipio"),
                     text(r, "localidad"),
                     flag(r, "estimulo_frontera")};
         }},
        {true,
         QStringLiteral("catcp colonia"),
         QStringLiteral("csv/cfdi40/c_Colonia.csv"),
         {QStringLiteral("numcolonia"), QStringLiteral("clavecodpostal"), QStringLiteral("clavecolonia"),
          QStringLiteral("nomcolonia")},
         {QStringLiteral("clavecodpostal"), QStringLiteral("clavecolonia")},
         [](const Row &r, int n) -> QVariantList {
             return {n, text(r, "codigo_postal"), text(r, "colonia"), text(r, "texto")};
         }},
        {true,
         QStringLiteral("catcp estaciones"),
         QStringLiteral("csv/ccp31/ccp_31_estaciones.csv"),
         {QStringLiteral("numestacion"), QStringLiteral("cvetransporte"), QStringLiteral("cveestacion"),
          QStringLiteral("descripcion"), QStringLiteral("nacionalidad"), QStringLiteral("designadoriata"),
          QStringLiteral("lineaferrea")},
         {QStringLiteral("cvetransporte"), QStringLiteral("cveestacion")},
         [](const Row &r, int n) -> QVariantList {
             return {n,
                     text(r, "clave_transporte"),
                     text(r, "id"),
                     text(r, "texto"),
                     text(r, "nacionalidad"),
                     text(r, "designador_iata"),
                     text(r, "linea_ferrea")};
         }},
        {true,
         QStringLiteral("catcp clave unidad peso"),
         QStringLiteral("csv/ccp31/ccp_31_claves_unidades.csv"),
         {QStringLiteral("numclaveunidadpeso"), QStringLiteral("claveunidad"), QStringLiteral("nomunidad"),
          QStringLiteral("descripcion"), QStringLiteral("nota"), QStringLiteral("simbolo"), QStringLiteral("bandera")},
         {QStringLiteral("claveunidad")},
         [](const Row &r, int n) -> QVariantList {
             return {n,
                     text(r, "id"),
                     text(r, "texto"),
                     text(r, "descripcion"),
                     text(r, "nota"),
                     text(r, "simbolo"),
                     text(r, "bandera")};
         }},
        {true,
         QStringLiteral("catcp material peligroso"),
         QStringLiteral("csv/ccp31/ccp_31_materiales_peligrosos.csv"),
         {QStringLiteral("nummatpeligroso"), QStringLiteral("clavematpeligroso"), QStringLiteral("descripcion"),
          QStringLiteral("clasediv"), QStringLiteral("pelsec"), QStringLiteral("nomtecnico")},
         // The SAT repeats keys with another class: a row is the key and its class.
         {QStringLiteral("clavematpeligroso"), QStringLiteral("clasediv")},
         [](const Row &r, int n) -> QVariantList {
             return {n,
                     text(r, "id"),
                     text(r, "texto"),
                     text(r, "clase_o_div"),
                     text(r, "peligro_secundario"),
                     text(r, "nombre_tecnico")};
         }},
        {true,
         QStringLiteral("catcp catalogo productos servicios"),
         QStringLiteral("csv/ccp31/ccp_31_productos_servicios.csv"),
         {QStringLiteral("numprodserv"), QStringLiteral("claveprodserv"), QStringLiteral("descripcion"),
          QStringLiteral("palabrasim"), QStringLiteral("matpeligroso")},
         {QStringLiteral("claveprodserv")},
         [](const Row &r, int n) -> QVariantList {
             return {n, text(r, "id"), text(r, "texto"), text(r, "similares"), text(r, "material_peligroso")};
         }},
    };
    return list;
}

// Where the rows of a catalogue come from: one CSV file per catalogue under
// the folder, first row the column names.
class Source {
public:
    explicit Source(const QString &folder) : folder_(folder) {}

    // The rows of a catalogue, or nothing when its file is not there.
    std::optional<CsvFile> rows(const Target &t) const {
        const QString file = QDir(folder_).filePath(t.csvFile);
        if (!QFileInfo(file).isFile()) return std::nullopt;
        return CsvFile::read(file);
    }

private:
    QString folder_;
};

QString quoted(const QString &name) {
    return u'"' + name + u'"';
}

// The keys already in a table, as joined texts of its key columns.
// The target's table as the firm connection names it: central catalogues live
// in conta_general, which that connection reaches (attached on SQLite, a
// schema on PostgreSQL).
QString tableOf(const Target &t) {
    return t.central ? QStringLiteral("conta_general.") + quoted(t.table) : quoted(t.table);
}

QSet<QString> existingKeys(db::Connection &c, const Target &t, const QStringList &keyCols) {
    QSet<QString> keys;
    QStringList cols;
    for (const QString &k : keyCols) cols << QStringLiteral("CAST(%1 AS TEXT) AS k%2").arg(k).arg(cols.size());
    db::Query q(c, QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), tableOf(t)));
    for (q.open(); !q.eof(); q.next()) {
        QStringList parts;
        for (int i = 0; i < keyCols.size(); ++i) parts << q[QStringLiteral("k%1").arg(i)].asString();
        keys.insert(parts.join(QChar(0x1F)));
    }
    return keys;
}

// A field without the white space QString::trimmed() takes off its ends:
// ASCII white space at once; a field that starts or ends with a letter whose
// first byte opens every other white space (0xC2, 0xE1, 0xE2, 0xE3) goes the
// QString way, into `aparte`.
QByteArrayView trimmedField(QByteArrayView f, QByteArray &aparte) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype from = 0, to = f.size();
    while (from < to && blank(f[from])) ++from;
    while (to > from && blank(f[to - 1])) --to;
    f = f.sliced(from, to - from);
    if (f.isEmpty()) return f;
    qsizetype last = f.size() - 1;
    while (last > 0 && (uchar(f[last]) & 0xC0) == 0x80) --last;
    const auto opensSpace = [](uchar c) { return c == 0xC2 || c == 0xE1 || c == 0xE2 || c == 0xE3; };
    if (!opensSpace(uchar(f[0])) && !opensSpace(uchar(f[last]))) return f;
    aparte = QString::fromUtf8(f).trimmed().toUtf8();
    return aparte;
}

// The load of the rows to write: a COPY on the server, one prepared row
// statement on SQLite.  A whole catalogue into an empty (or emptied) table
// builds the table's search indexes once after its rows.  Steps report as
// blocks are sent.
struct Load {
    Load(db::Connection &c, const Target &t, const QStringList &columns, qint64 rows,
         const std::function<void(qint64)> &stored)
        : load(c, t.central ? QStringLiteral("conta_general.") + t.table : t.table, columns), stored(stored) {
        deferred = load.expect(rows);
    }
    void report() {
        if (stored && load.written() > reported) stored(load.written() - reported);
        reported = load.written();
    }
    db::BulkInsert load;
    const std::function<void(qint64)> &stored;
    qint64 reported = 0;
    bool deferred = false;  // the table's indexes built after the rows
};

// The product keys' search text goes with each row where the load writes it
// (PostgreSQL): the database would work it out again row by row.
bool writesSearchText(db::Connection &c, const Target &t) {
    return t.table == QLatin1String("cat claveprodserv") && busquedaClavesEscrita(c);
}

// Stores the rows whose key the table lacks, each column straight from its
// field (Target::plain): the texts go from the file's bytes into the load.
void fillPlain(db::Connection &c, const Target &t, const CsvFile &file, const std::function<void(qint64)> &stored) {
    QSet<QString> keys = existingKeys(c, t, t.keys);
    std::vector<qsizetype> fieldOf;
    for (const Plain &p : t.plain) fieldOf.push_back(file.columns().indexOf(QLatin1String(p.source)));
    std::vector<qsizetype> keyAt;
    for (const QString &k : t.keys) keyAt.push_back(t.columns.indexOf(k));
    QByteArray aparte;
    std::vector<qsizetype> fresh;
    fresh.reserve(std::size_t(file.rows()));
    for (qsizetype r = 0; r < file.rows(); ++r) {
        QString key;
        for (std::size_t i = 0; i < keyAt.size(); ++i) {
            const QString part = QString::fromUtf8(trimmedField(file.field(r, fieldOf[std::size_t(keyAt[i])]), aparte));
            if (i == 0 && part.isEmpty()) break;
            key += i ? QChar(0x1F) + part : part;
        }
        if (key.isEmpty() || keys.contains(key)) continue;
        keys.insert(key);
        fresh.push_back(r);
    }
    if (stored) stored(file.rows() - qint64(fresh.size()));

    QStringList columns = t.columns;
    const bool searchText = writesSearchText(c, t);
    const qsizetype description = columns.indexOf(QLatin1String("descripcion"));
    const qsizetype similar = columns.indexOf(QLatin1String("similares"));
    if (searchText) columns << QStringLiteral("busqueda");
    Load load(c, t, columns, qint64(fresh.size()), stored);
    // Every row brings its search text: the table's own filling of it stays
    // out of the rows' way while the load holds the table.
    std::optional<AltaSinDisparador> noTrigger;
    if (searchText && load.deferred) noTrigger.emplace(c);
    std::vector<QByteArray> apartes(t.plain.size());
    std::vector<QByteArrayView> values(t.plain.size());
    QByteArray search;
    for (const qsizetype r : fresh) {
        for (std::size_t i = 0; i < t.plain.size(); ++i) {
            values[i] = trimmedField(file.field(r, fieldOf[i]), apartes[i]);
            if (t.plain[i].date && values[i].isEmpty())
                load.load.put(QVariant());
            else
                load.load.putUtf8(values[i]);
        }
        if (searchText) {
            busquedaClaveUtf8(values[std::size_t(description)], values[std::size_t(similar)], search);
            load.load.putUtf8(search);
        }
        load.load.endRow();
        load.report();
    }
    load.load.finish();
    if (noTrigger) noTrigger->restore();
    load.report();
}

// Stores the rows whose key the table lacks; `stored` is called with the
// number of source rows dealt with at each step (skipped ones at once).
void fill(db::Connection &c, const Target &t, const CsvFile &file, const std::function<void(qint64)> &stored) {
    if (!t.plain.empty()) return fillPlain(c, t, file, stored);
    const QStringList &keyCols = t.keys;
    QSet<QString> keys = existingKeys(c, t, keyCols);
    std::vector<int> keyAt;
    for (const QString &k : keyCols) keyAt.push_back(int(t.columns.indexOf(k)));

    std::vector<QVariantList> pending;
    pending.reserve(std::size_t(file.rows()));
    for (qsizetype r = 0; r < file.rows(); ++r) {
        QVariantList values = t.make(Row(file, r), int(r + 1));
        QString key = values.at(keyAt.front()).toString();
        if (key.isEmpty()) continue;
        for (size_t i = 1; i < keyAt.size(); ++i) key += QChar(0x1F) + values.at(keyAt[i]).toString();
        if (keys.contains(key)) continue;
        keys.insert(key);
        pending.push_back(std::move(values));
    }
    if (stored) stored(file.rows() - qint64(pending.size()));

    Load load(c, t, t.columns, qint64(pending.size()), stored);
    for (const QVariantList &values : pending) {
        load.load.add(values);
        load.report();
    }
    load.load.finish();
    load.report();
}

bool wanted(const Target &t, SatCatalogs which) {
    const bool productKeys = t.table == QLatin1String("cat claveprodserv");
    switch (which) {
        case SatCatalogs::All:
            return true;
        case SatCatalogs::AllButProductKeys:
            return !productKeys;
        case SatCatalogs::ProductKeys:
            return productKeys;
    }
    return true;
}

}  // namespace

QString satCatalogsFolder() {
    return os::Settings::value(QStringLiteral("SAT_CATALOGS"), os::dataPath(QStringLiteral("sat/catalogs")));
}

QString demoSatCatalogsFolder() {
    const QString folder = satCatalogsFolder();
    if (folder.trimmed().isEmpty() && os::Settings::isSet(QStringLiteral("SAT_CATALOGS"))) return {};
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw db::DbError(
            QStringLiteral("No se encontró la carpeta de los catálogos del SAT%1: la empresa de demostración no se "
                           "puede crear sin ellos.")
                .arg(folder.trimmed().isEmpty() ? QStringLiteral(" (sat/catalogs, en los datos del programa)")
                                                : QStringLiteral(" \"%1\"").arg(folder)));
    return folder;
}

void loadSatCatalogs(db::Connection &central, db::Connection &firm) {
    loadSatCatalogs(central, firm, satCatalogsFolder());
}

void loadSatCatalogs(db::Connection &central, db::Connection &firm, const QString &folder, const Avance &avance,
                     SatCatalogs which, SatCatalogDatabases databases) {
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) return;
    // Every file is read first, so the steps can tell how far the load is.
    std::vector<std::pair<const Target *, CsvFile>> work;
    qint64 total = 0;
    {
        Source source(folder);
        for (const Target &t : targets()) {
            if (!wanted(t, which)) continue;
            if (t.central && databases == SatCatalogDatabases::FirmOnly) continue;
            auto rows = source.rows(t);
            if (!rows || rows->rows() == 0) continue;
            total += qint64(rows->rows());
            work.emplace_back(&t, std::move(*rows));
        }
    }
    qint64 done = 0;
    const std::function<void(qint64)> stored = [&](qint64 n) {
        done += n;
        if (avance) avance(done, total);
    };
    if (avance) avance(0, total);
    // One transaction over the firm connection, which reaches both databases:
    // a refused row, or a step that stops the load, leaves both as they were,
    // and no second connection waits for the write lock this one holds on the
    // central file.
    (void)central;
    db::Transaction both(firm);
    for (const auto &[t, rows] : work) {
        try {
            fill(firm, *t, rows, stored);
        } catch (const db::DbError &e) {
            throw db::DbError(QStringLiteral("No se pudo cargar el catálogo del SAT %1: %2").arg(t->table, e.text()));
        }
    }
    both.commit();
}

}  // namespace qv::database
