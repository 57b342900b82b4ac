#include "platform/sheet/LectorLibro.h"

#include <orcus/format_detection.hpp>
#include <orcus/orcus_csv.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xls_xml.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/import_interface_view.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <pugixml.hpp>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv::sheet {

QString HojaLeida::celda(int fila, int columna) const {
    if (fila < 0 || fila >= filas.size() || columna < 0) return QString();
    const QStringList &f = filas[fila];
    return columna < f.size() ? f[columna] : QString();
}

namespace {

namespace ss = orcus::spreadsheet;
namespace iface = orcus::spreadsheet::iface;

QString deVista(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The shortest decimal text that reads back as the same number, without an
// exponent: what a user typed as 2 or 1.5 comes back as "2" or "1.5".
QString textoNumero(double v) {
    QString t = QString::number(v, 'f', QLocale::FloatingPointShortest);
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

class Cadenas final : public iface::import_shared_strings {
public:
    std::vector<QString> textos;

    size_t append(std::string_view s) override {
        textos.push_back(deVista(s));
        return textos.size() - 1;
    }
    size_t add(std::string_view s) override {
        const QString t = deVista(s);
        auto it = indice_.find(t);
        if (it != indice_.end()) return it->second;
        textos.push_back(t);
        indice_.emplace(t, textos.size() - 1);
        return textos.size() - 1;
    }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { segmentos_ += deVista(s); }
    size_t commit_segments() override {
        textos.push_back(segmentos_);
        segmentos_.clear();
        return textos.size() - 1;
    }

private:
    std::map<QString, size_t> indice_;
    QString segmentos_;
};

class Hoja;

// The cached result of a formula cell: the workbook keeps what the formula
// last gave, which is what the user saw.
class Formula final : public iface::import_formula {
public:
    explicit Formula(Hoja &hoja) : hoja_(hoja) {}
    void set_position(ss::row_t row, ss::col_t col) override {
        fila_ = row;
        columna_ = col;
        texto_.clear();
        tiene_ = false;
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override {
        texto_ = deVista(value);
        tiene_ = true;
    }
    void set_result_value(double value) override {
        texto_ = textoNumero(value);
        tiene_ = true;
    }
    void set_result_bool(bool value) override {
        texto_ = value ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
        tiene_ = true;
    }
    void set_result_empty() override {
        texto_.clear();
        tiene_ = false;
    }
    void commit() override;

private:
    Hoja &hoja_;
    ss::row_t fila_ = 0;
    ss::col_t columna_ = 0;
    QString texto_;
    bool tiene_ = false;
};

class Vista final : public iface::import_sheet_view {
public:
    explicit Vista(bool &activa) : activa_(activa) {}
    void set_sheet_active() override { activa_ = true; }
    void set_split_pane(double, double, const ss::address_t &, ss::sheet_pane_t) override {}
    void set_frozen_pane(ss::col_t, ss::row_t, const ss::address_t &, ss::sheet_pane_t) override {}
    void set_selected_range(ss::sheet_pane_t, ss::range_t) override {}

private:
    bool &activa_;
};

class Hoja final : public iface::import_sheet {
public:
    Hoja(QString nombre, const Cadenas &cadenas) : nombre(std::move(nombre)), cadenas_(cadenas) {}

    QString nombre;
    bool activa = false;
    // Only the cells that hold something, by (row, column).
    std::map<std::pair<ss::row_t, ss::col_t>, QString> celdas;

    void pon(ss::row_t row, ss::col_t col, const QString &texto) {
        if (texto.isEmpty())
            celdas.erase({row, col});
        else
            celdas[{row, col}] = texto;
    }

    iface::import_sheet_view *get_sheet_view() override { return &vista_; }
    iface::import_formula *get_formula() override { return &formula_; }

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override { pon(row, col, deVista(s)); }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override {
        pon(row, col, sindex < cadenas_.textos.size() ? cadenas_.textos[sindex] : QString());
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override { pon(row, col, textoNumero(value)); }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override {
        pon(row, col, value ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO"));
    }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        QString t = QDate(year, month, day).toString(QStringLiteral("dd/MM/yyyy"));
        if (hour || minute || second > 0)
            t += QLatin1Char(' ') + QTime(hour, minute, int(second)).toString(QStringLiteral("HH:mm:ss"));
        pon(row, col, t);
    }
    void set_format(ss::row_t, ss::col_t, size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    void fill_down_cells(ss::row_t src_row, ss::col_t src_col, ss::row_t range_size) override {
        auto it = celdas.find({src_row, src_col});
        if (it == celdas.end()) return;
        const QString t = it->second;
        for (ss::row_t r = 1; r <= range_size; ++r) pon(src_row + r, src_col, t);
    }
    ss::range_size_t get_sheet_size() const override {
        ss::range_size_t s;
        s.rows = 1048576;
        s.columns = 16384;
        return s;
    }

private:
    const Cadenas &cadenas_;
    Vista vista_{activa};
    Formula formula_{*this};
};

void Formula::commit() {
    if (tiene_) hoja_.pon(fila_, columna_, texto_);
}

// Cell and range addresses as the formats write them: "B3", "$B$3",
// "Hoja1!A1:F10", "'Mi hoja'!A1" or "R3C2".  The sheet part is not needed:
// cells always arrive through their own sheet.
class Referencias final : public iface::import_reference_resolver {
public:
    ss::src_address_t resolve_address(std::string_view address) override {
        std::string_view a = address;
        const size_t excl = a.rfind('!');
        if (excl != std::string_view::npos) a = a.substr(excl + 1);
        ss::src_address_t r{0, 0, 0};
        if (!a1(a, r) && !r1c1(a, r)) throw std::runtime_error("referencia de celda no válida: " + std::string(address));
        return r;
    }
    ss::src_range_t resolve_range(std::string_view range) override {
        const size_t dos = range.find(':');
        ss::src_range_t r;
        if (dos == std::string_view::npos) {
            r.first = r.last = resolve_address(range);
            return r;
        }
        r.first = resolve_address(range.substr(0, dos));
        r.last = resolve_address(range.substr(dos + 1));
        return r;
    }

private:
    static bool a1(std::string_view a, ss::src_address_t &r) {
        size_t i = 0;
        auto salta = [&] {
            if (i < a.size() && a[i] == '$') ++i;
        };
        salta();
        long col = 0;
        const size_t inicioCol = i;
        while (i < a.size() && std::isalpha(static_cast<unsigned char>(a[i])))
            col = col * 26 + (std::toupper(static_cast<unsigned char>(a[i++])) - 'A' + 1);
        if (i == inicioCol || i - inicioCol > 3) return false;
        salta();
        long fila = 0;
        const size_t inicioFila = i;
        while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i]))) fila = fila * 10 + (a[i++] - '0');
        if (i == inicioFila || i != a.size() || fila < 1) return false;
        r.row = ss::row_t(fila - 1);
        r.column = ss::col_t(col - 1);
        return true;
    }
    static bool r1c1(std::string_view a, ss::src_address_t &r) {
        if (a.size() < 4 || std::toupper(static_cast<unsigned char>(a[0])) != 'R') return false;
        size_t i = 1;
        long fila = 0, col = 0;
        while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i]))) fila = fila * 10 + (a[i++] - '0');
        if (i >= a.size() || std::toupper(static_cast<unsigned char>(a[i])) != 'C') return false;
        ++i;
        const size_t inicio = i;
        while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i]))) col = col * 10 + (a[i++] - '0');
        if (i == inicio || i != a.size() || fila < 1 || col < 1) return false;
        r.row = ss::row_t(fila - 1);
        r.column = ss::col_t(col - 1);
        return true;
    }
};

class Fabrica final : public iface::import_factory {
public:
    Cadenas cadenas;
    Referencias referencias;
    std::vector<std::unique_ptr<Hoja>> hojas;

    iface::import_reference_resolver *get_reference_resolver(ss::formula_ref_context_t) override {
        return &referencias;
    }

    iface::import_shared_strings *get_shared_strings() override { return &cadenas; }
    iface::import_sheet *append_sheet(ss::sheet_t, std::string_view name) override {
        hojas.push_back(std::make_unique<Hoja>(deVista(name), cadenas));
        return hojas.back().get();
    }
    iface::import_sheet *get_sheet(std::string_view name) override {
        const QString n = deVista(name);
        for (auto &h : hojas)
            if (h->nombre == n) return h.get();
        return nullptr;
    }
    iface::import_sheet *get_sheet(ss::sheet_t sheet_index) override {
        return sheet_index >= 0 && size_t(sheet_index) < hojas.size() ? hojas[size_t(sheet_index)].get() : nullptr;
    }
    void finalize() override {}
};

// An .xlsx package opened for reading its parts as XML: the workbook, its
// relationships and, through them, the part of each sheet.
class PaqueteXlsx {
public:
    explicit PaqueteXlsx(const QByteArray &datos)
        : flujo_(reinterpret_cast<const uint8_t *>(datos.constData()), size_t(datos.size())), zip_(&flujo_) {
        zip_.load();
    }
    bool lee(const std::string &nombre, pugi::xml_document &doc) {
        std::vector<unsigned char> buf;
        if (!zip_.read_file_entry(nombre, buf)) return false;
        return bool(doc.load_buffer(buf.data(), buf.size()));
    }
    // Reads the workbook and its relationships; false when either is missing.
    bool abreLibro() {
        if (!lee("xl/workbook.xml", libro_)) return false;
        pugi::xml_document relaciones;
        if (!lee("xl/_rels/workbook.xml.rels", relaciones)) return false;
        for (pugi::xml_node r : relaciones.child("Relationships").children("Relationship"))
            destinos_[r.attribute("Id").value()] = r.attribute("Target").value();
        return true;
    }
    pugi::xml_node hojas() const { return libro_.child("workbook").child("sheets"); }
    // The part of the sheet `h` (a <sheet> of the workbook) read into `doc`.
    bool leeHoja(pugi::xml_node h, pugi::xml_document &doc) {
        const auto it = destinos_.find(h.attribute("r:id").value());
        if (it == destinos_.end() || it->second.empty()) return false;
        const std::string &destino = it->second;
        return lee(destino.front() == '/' ? destino.substr(1) : "xl/" + destino, doc);
    }

private:
    orcus::zip_archive_stream_blob flujo_;
    orcus::zip_archive zip_;
    pugi::xml_document libro_;
    std::map<std::string, std::string> destinos_;
};

// liborcus skips the cells an .xlsx holds as inline strings (t="inlineStr",
// written by streaming writers, our own export among them): they are read
// here from the sheets' XML and put where they belong.
void completaTextosEnLinea(const QByteArray &datos, Fabrica &fabrica) {
    PaqueteXlsx paquete(datos);
    if (!paquete.abreLibro()) return;
    Referencias refs;
    for (pugi::xml_node h : paquete.hojas().children("sheet")) {
        Hoja *hoja = static_cast<Hoja *>(fabrica.get_sheet(std::string_view(h.attribute("name").value())));
        pugi::xml_document hojaXml;
        if (!hoja || !paquete.leeHoja(h, hojaXml)) continue;
        for (pugi::xml_node fila : hojaXml.child("worksheet").child("sheetData").children("row"))
            for (pugi::xml_node c : fila.children("c")) {
                if (std::string_view(c.attribute("t").value()) != "inlineStr") continue;
                QString texto;
                pugi::xml_node is = c.child("is");
                if (pugi::xml_node t = is.child("t"))
                    texto = QString::fromUtf8(t.text().get());
                else
                    for (pugi::xml_node r : is.children("r")) texto += QString::fromUtf8(r.child("t").text().get());
                try {
                    const ss::src_address_t a = refs.resolve_address(c.attribute("r").value());
                    hoja->pon(a.row, a.column, texto);
                } catch (const std::exception &) {
                }
            }
    }
}

std::unique_ptr<orcus::iface::import_filter> filtroPara(orcus::format_t formato, iface::import_factory *fabrica) {
    switch (formato) {
        case orcus::format_t::xlsx:
            return std::make_unique<orcus::orcus_xlsx>(fabrica);
        case orcus::format_t::ods:
            return std::make_unique<orcus::orcus_ods>(fabrica);
        case orcus::format_t::xls_xml:
            return std::make_unique<orcus::orcus_xls_xml>(fabrica);
        case orcus::format_t::csv:
            return std::make_unique<orcus::orcus_csv>(fabrica);
        default:
            return nullptr;
    }
}

}  // namespace

bool LectorLibro::leeHojaActiva(const QString &archivo, HojaLeida &hoja, QString &error) {
    hoja = HojaLeida();
    error.clear();
    QFile f(archivo);
    if (archivo.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se pudo abrir el archivo: ") + archivo;
        return false;
    }
    const QByteArray datos = f.readAll();
    f.close();

    orcus::format_t formato = orcus::format_t::unknown;
    try {
        formato = orcus::detect(reinterpret_cast<const unsigned char *>(datos.constData()), size_t(datos.size()));
    } catch (const std::exception &) {
        formato = orcus::format_t::unknown;
    }
    // Plain text has no signature to detect: a .csv or .txt name says it.
    if (formato == orcus::format_t::unknown) {
        const QString ext = QFileInfo(archivo).suffix().toLower();
        if (ext == QLatin1String("csv") || ext == QLatin1String("txt")) formato = orcus::format_t::csv;
    }

    Fabrica fabrica;
    std::unique_ptr<orcus::iface::import_filter> filtro = filtroPara(formato, &fabrica);
    if (!filtro) {
        error = QStringLiteral("El archivo no es un libro de Excel que se pueda leer: ") + archivo;
        return false;
    }
    try {
        filtro->read_stream(std::string_view(datos.constData(), size_t(datos.size())));
    } catch (const std::exception &e) {
        error = QStringLiteral("No se pudo leer el libro ") + archivo + QStringLiteral(": ") +
                QString::fromUtf8(e.what());
        return false;
    }
    if (formato == orcus::format_t::xlsx) {
        try {
            completaTextosEnLinea(datos, fabrica);
        } catch (const std::exception &e) {
            error = QStringLiteral("No se pudo leer el libro ") + archivo + QStringLiteral(": ") +
                    QString::fromUtf8(e.what());
            return false;
        }
    }
    if (fabrica.hojas.empty()) {
        error = QStringLiteral("El libro no tiene hojas: ") + archivo;
        return false;
    }

    const Hoja *activa = fabrica.hojas.front().get();
    for (const auto &h : fabrica.hojas)
        if (h->activa) {
            activa = h.get();
            break;
        }
    hoja.nombre = activa->nombre;
    if (activa->celdas.empty()) return true;

    ss::row_t fila0 = activa->celdas.begin()->first.first, filaN = activa->celdas.rbegin()->first.first;
    ss::col_t col0 = activa->celdas.begin()->first.second, colN = col0;
    for (const auto &[pos, texto] : activa->celdas) {
        col0 = std::min(col0, pos.second);
        colN = std::max(colN, pos.second);
    }
    const int columnas = int(colN - col0 + 1);
    hoja.filas.reserve(int(filaN - fila0 + 1));
    for (ss::row_t r = fila0; r <= filaN; ++r) {
        QStringList fila;
        fila.reserve(columnas);
        for (int c = 0; c < columnas; ++c) fila << QString();
        hoja.filas << fila;
    }
    for (const auto &[pos, texto] : activa->celdas) hoja.filas[int(pos.first - fila0)][int(pos.second - col0)] = texto;
    return true;
}

bool LectorLibro::leeRellenos(const QString &archivo, std::map<std::pair<int, int>, QColor> &rellenos) {
    rellenos.clear();
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray datos = f.readAll();
    try {
        PaqueteXlsx paquete(datos);
        pugi::xml_document estilos, hoja;
        if (!paquete.lee("xl/styles.xml", estilos) || !paquete.abreLibro()) return false;
        // The colour of each fill, then the fill of each cell format.
        std::vector<QColor> colores;
        for (pugi::xml_node fill : estilos.child("styleSheet").child("fills").children("fill")) {
            const pugi::xml_node patron = fill.child("patternFill");
            const QString rgb = QString::fromLatin1(patron.child("fgColor").attribute("rgb").value());
            colores.push_back(std::string_view(patron.attribute("patternType").value()) == "solid" && rgb.size() >= 6
                                  ? QColor(QLatin1Char('#') + rgb.right(6))
                                  : QColor());
        }
        std::vector<QColor> formatos;
        for (pugi::xml_node xf : estilos.child("styleSheet").child("cellXfs").children("xf")) {
            const size_t id = xf.attribute("fillId").as_uint();
            formatos.push_back(id < colores.size() ? colores[id] : QColor());
        }
        if (!paquete.leeHoja(paquete.hojas().child("sheet"), hoja)) return false;
        for (pugi::xml_node fila : hoja.child("worksheet").child("sheetData").children("row"))
            for (pugi::xml_node c : fila.children("c")) {
                const size_t s = c.attribute("s").as_uint();
                if (s >= formatos.size() || !formatos[s].isValid()) continue;
                int col = 0, renglon = 0;
                for (const char *p = c.attribute("r").value(); *p; ++p) {
                    if (std::isalpha(static_cast<unsigned char>(*p)))
                        col = col * 26 + (std::toupper(static_cast<unsigned char>(*p)) - 'A' + 1);
                    else if (std::isdigit(static_cast<unsigned char>(*p)))
                        renglon = renglon * 10 + (*p - '0');
                }
                rellenos[{renglon - 1, col - 1}] = formatos[s];
            }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

}  // namespace qv::sheet
