#include "platform/sheet/LectorLibro.h"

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
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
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

// The size of a worksheet in Excel 2007 and later; a cell a file places
// outside it is dropped.
constexpr ss::row_t kFilasHoja = 1048576;
constexpr ss::col_t kColumnasHoja = 16384;

bool dentroDeLaHoja(ss::row_t fila, ss::col_t columna) {
    return fila >= 0 && fila < kFilasHoja && columna >= 0 && columna < kColumnasHoja;
}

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
        // A formula saved without its result comes as NaN: nothing the user
        // saw, so the cell stays empty rather than reading "nan".
        texto_ = std::isfinite(value) ? textoNumero(value) : QString();
        tiene_ = !texto_.isEmpty();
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

// Thrown while the cells are read once the workbook holds more than the
// reader takes: a few bytes may declare a million repeated rows, so the count
// is kept as they arrive rather than measured once they are all held.
struct DemasiadasCeldas {};

class Hoja final : public iface::import_sheet {
public:
    Hoja(QString nombre, const Cadenas &cadenas, qint64 &celdasDelLibro)
        : nombre(std::move(nombre)), cadenas_(cadenas), celdasDelLibro_(celdasDelLibro) {}

    QString nombre;
    bool activa = false;
    // Only the cells that hold something, by (row, column).
    std::map<std::pair<ss::row_t, ss::col_t>, QString> celdas;

    void pon(ss::row_t row, ss::col_t col, const QString &texto) {
        if (!dentroDeLaHoja(row, col)) return;
        if (texto.isEmpty()) {
            celdasDelLibro_ -= qint64(celdas.erase({row, col}));
            return;
        }
        const auto [it, nueva] = celdas.try_emplace({row, col}, texto);
        if (!nueva) {
            it->second = texto;
        } else if (++celdasDelLibro_ > LectorLibro::kMaxCeldas) {
            throw DemasiadasCeldas{};
        }
    }

    iface::import_sheet_view *get_sheet_view() override { return &vista_; }
    iface::import_formula *get_formula() override { return &formula_; }

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override { pon(row, col, deVista(s)); }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override {
        pon(row, col, sindex < cadenas_.textos.size() ? cadenas_.textos[sindex] : QString());
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override {
        pon(row, col, std::isfinite(value) ? textoNumero(value) : QString());
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override {
        pon(row, col, value ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO"));
    }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        const QDate fecha(year, month, day);
        // A date the calendar does not have is left empty, as if the file had
        // written nothing.
        if (!fecha.isValid() || !std::isfinite(second) || second < 0 || second >= 60) return;
        QString t = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        const QTime hora(hour, minute, int(second));
        if (hora.isValid() && (hour || minute || second > 0))
            t += QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss"));
        pon(row, col, t);
    }
    void set_format(ss::row_t, ss::col_t, size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    void fill_down_cells(ss::row_t src_row, ss::col_t src_col, ss::row_t range_size) override {
        auto it = celdas.find({src_row, src_col});
        if (it == celdas.end()) return;
        const QString t = it->second;
        const ss::row_t hasta = std::min<ss::row_t>(range_size, kFilasHoja - 1 - src_row);
        for (ss::row_t r = 1; r <= hasta; ++r) pon(src_row + r, src_col, t);
    }
    ss::range_size_t get_sheet_size() const override {
        ss::range_size_t s;
        s.rows = kFilasHoja;
        s.columns = kColumnasHoja;
        return s;
    }

private:
    const Cadenas &cadenas_;
    qint64 &celdasDelLibro_;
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
        if (!a1(a, r) && !r1c1(a, r))
            throw std::runtime_error("referencia de celda no válida: " + std::string(address));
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
    // The digits from `i` on, read into `n`; false when they name a row or
    // column past any sheet (which would also overflow the count).
    static bool numero(std::string_view a, size_t &i, long &n) {
        for (; i < a.size() && std::isdigit(static_cast<unsigned char>(a[i])); ++i) {
            n = n * 10 + (a[i] - '0');
            if (n > kFilasHoja) return false;
        }
        return true;
    }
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
        if (i == inicioCol || i - inicioCol > 3 || col > kColumnasHoja) return false;
        salta();
        long fila = 0;
        const size_t inicioFila = i;
        if (!numero(a, i, fila)) return false;
        if (i == inicioFila || i != a.size() || fila < 1) return false;
        r.row = ss::row_t(fila - 1);
        r.column = ss::col_t(col - 1);
        return true;
    }
    static bool r1c1(std::string_view a, ss::src_address_t &r) {
        if (a.size() < 4 || std::toupper(static_cast<unsigned char>(a[0])) != 'R') return false;
        size_t i = 1;
        long fila = 0, col = 0;
        if (!numero(a, i, fila)) return false;
        if (i >= a.size() || std::toupper(static_cast<unsigned char>(a[i])) != 'C') return false;
        ++i;
        const size_t inicio = i;
        if (!numero(a, i, col)) return false;
        if (i == inicio || i != a.size() || fila < 1 || col < 1 || col > kColumnasHoja) return false;
        r.row = ss::row_t(fila - 1);
        r.column = ss::col_t(col - 1);
        return true;
    }
};

// The formats of the cells are not read, but liborcus's OpenDocument reader
// needs somewhere to put them: without it a file with a number style of its
// own (a date format, which every spreadsheet application writes) brought
// the program down.
class Estilos final : public iface::import_styles {
public:
    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(ss::underline_t) override {}
    void set_font_underline_width(ss::underline_width_t) override {}
    void set_font_underline_mode(ss::underline_mode_t) override {}
    void set_font_underline_type(ss::underline_type_t) override {}
    void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_strikethrough_style(ss::strikethrough_style_t) override {}
    void set_strikethrough_type(ss::strikethrough_type_t) override {}
    void set_strikethrough_width(ss::strikethrough_width_t) override {}
    void set_strikethrough_text(ss::strikethrough_text_t) override {}
    size_t commit_font() override { return fuentes_++; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(ss::fill_pattern_t) override {}
    void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    size_t commit_fill() override { return rellenos_++; }
    void set_border_count(size_t) override {}
    void set_border_style(ss::border_direction_t, ss::border_style_t) override {}
    void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                          ss::color_elem_t) override {}
    void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
    size_t commit_border() override { return bordes_++; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return protecciones_++; }
    void set_number_format_count(size_t) override {}
    void set_number_format_identifier(size_t) override {}
    void set_number_format_code(std::string_view) override {}
    size_t commit_number_format() override { return numeros_++; }
    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_number_format(size_t) override {}
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(ss::hor_alignment_t) override {}
    void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
    size_t commit_cell_xf() override { return formatos_++; }
    size_t commit_cell_style_xf() override { return formatosEstilo_++; }
    size_t commit_dxf() override { return formatosDiferenciales_++; }
    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return estilos_++; }

private:
    // Each kind is numbered from 0 in the order committed, as the readers
    // expect of the indices they get back.
    size_t fuentes_ = 0, rellenos_ = 0, bordes_ = 0, protecciones_ = 0, numeros_ = 0, formatos_ = 0,
           formatosEstilo_ = 0, formatosDiferenciales_ = 0, estilos_ = 0;
};

// The workbook's own settings: nothing of them is kept (dates come as
// dates), but the SpreadsheetML reader reads nothing at all without them.
class Ajustes final : public iface::import_global_settings {
public:
    void set_origin_date(int, int, int) override {}
    void set_default_formula_grammar(ss::formula_grammar_t g) override { gramatica_ = g; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return gramatica_; }
    void set_character_set(orcus::character_set_t) override {}

private:
    ss::formula_grammar_t gramatica_ = ss::formula_grammar_t::unknown;
};

class Fabrica final : public iface::import_factory {
public:
    Cadenas cadenas;
    Estilos estilos;
    Referencias referencias;
    std::vector<std::unique_ptr<Hoja>> hojas;
    // The cells held over every sheet of the workbook.
    qint64 celdas = 0;

    iface::import_reference_resolver *get_reference_resolver(ss::formula_ref_context_t) override {
        return &referencias;
    }

    iface::import_global_settings *get_global_settings() override { return &ajustes_; }
    iface::import_shared_strings *get_shared_strings() override { return &cadenas; }
    iface::import_styles *get_styles() override { return &estilos; }
    iface::import_sheet *append_sheet(ss::sheet_t, std::string_view name) override {
        hojas.push_back(std::make_unique<Hoja>(deVista(name), cadenas, celdas));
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

private:
    Ajustes ajustes_;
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

// liborcus (0.17) reads a row an .ods marks as repeated
// (table:number-rows-repeated, which spreadsheet programs write for
// consecutive rows with the same cells) once and skips its copies: two
// identical rows typed one under the other would read as one.  The copies of
// each repeated row that holds anything are put back here, counted as any
// cell is.
void filasRepetidas(pugi::xml_node padre, const Fabrica &fabrica, Hoja &hoja, ss::row_t &fila) {
    for (pugi::xml_node n : padre.children()) {
        const std::string_view nombre = n.name();
        if (nombre == "table:table-row") {
            const long veces =
                std::max(1L, std::strtol(n.attribute("table:number-rows-repeated").value(), nullptr, 10));
            if (veces > 1 && fila < kFilasHoja) {
                std::vector<std::pair<ss::col_t, QString>> celdas;
                for (auto it = hoja.celdas.lower_bound({fila, 0}); it != hoja.celdas.end() && it->first.first == fila;
                     ++it)
                    celdas.emplace_back(it->first.second, it->second);
                if (!celdas.empty()) {
                    // Refused before any copy when they could never fit.
                    if (fabrica.celdas + qint64(celdas.size()) * (veces - 1) > LectorLibro::kMaxCeldas)
                        throw DemasiadasCeldas{};
                    const ss::row_t hasta = ss::row_t(std::min<long>(fila + veces, kFilasHoja));
                    for (ss::row_t r = fila + 1; r < hasta; ++r)
                        for (const auto &[columna, texto] : celdas) hoja.pon(r, columna, texto);
                }
            }
            fila = ss::row_t(std::min<long>(long(fila) + veces, kFilasHoja));
        } else if (nombre == "table:table-row-group" || nombre == "table:table-header-rows" ||
                   nombre == "table:table-rows") {
            filasRepetidas(n, fabrica, hoja, fila);
        }
    }
}

void completaFilasRepetidas(const QByteArray &datos, Fabrica &fabrica) {
    PaqueteXlsx paquete(datos);
    pugi::xml_document contenido;
    if (!paquete.lee("content.xml", contenido)) return;
    for (pugi::xml_node tabla : contenido.child("office:document-content")
                                    .child("office:body")
                                    .child("office:spreadsheet")
                                    .children("table:table")) {
        Hoja *hoja = static_cast<Hoja *>(fabrica.get_sheet(std::string_view(tabla.attribute("table:name").value())));
        if (!hoja) continue;
        ss::row_t fila = 0;
        filasRepetidas(tabla, fabrica, *hoja, fila);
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

// liborcus's XML parser (0.17) reads past the end of a malformed document,
// in its format detection as in its reading, and brings the program down: no
// XML goes to it that pugixml has not read whole first.
bool esXml(const char *datos, size_t n) {
    pugi::xml_document doc;
    return n > 0 && bool(doc.load_buffer(datos, n));
}

// The parts of a package that are not XML: pictures, binary parts and the
// OpenDocument mimetype.
bool parteBinaria(std::string_view nombre) {
    if (nombre.empty() || nombre.back() == '/' || nombre == "mimetype") return true;
    const size_t punto = nombre.rfind('.');
    if (punto == std::string_view::npos) return false;
    std::string ext(nombre.substr(punto + 1));
    for (char &c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char *binaria : {"png", "jpg", "jpeg", "gif", "bmp", "emf", "wmf", "tif", "tiff", "bin"})
        if (ext == binaria) return true;
    return false;
}

// The name of the first part of a zip package that should be XML and is not
// (or cannot be unpacked); empty when every part reads.  Throws when the
// archive itself cannot be read.
std::string parteNoXml(const QByteArray &datos) {
    orcus::zip_archive_stream_blob flujo(reinterpret_cast<const uint8_t *>(datos.constData()), size_t(datos.size()));
    orcus::zip_archive zip(&flujo);
    zip.load();
    std::vector<unsigned char> buf;
    for (size_t i = 0; i < zip.get_file_entry_count(); ++i) {
        const std::string_view nombre = zip.get_file_entry_name(i);
        if (parteBinaria(nombre)) continue;
        buf.clear();
        if (!zip.read_file_entry(nombre, buf)) return std::string(nombre);
        // An empty part (LibreOffice writes some) is never parsed.
        if (!buf.empty() && !esXml(reinterpret_cast<const char *>(buf.data()), buf.size())) return std::string(nombre);
    }
    return std::string();
}

// What the entries of a zip archive unpack to, by the sizes its central
// directory declares (the zip reader allocates by them), summed; 0 when the
// bytes hold no central directory.  The end record is the last one in the
// file, wherever it is, so that no record the zip reader could find escapes
// the count.
qint64 tamanoDescomprimido(const QByteArray &datos) {
    const auto *d = reinterpret_cast<const unsigned char *>(datos.constData());
    const qint64 n = datos.size();
    auto le = [&](qint64 p, int bytes) {
        quint32 v = 0;
        for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | d[p + k];
        return v;
    };
    qint64 fin = -1;
    for (qint64 p = n - 4; p >= 0; --p)
        if (le(p, 4) == 0x06054b50u) {
            fin = p;
            break;
        }
    if (fin < 0 || fin + 20 > n) return 0;
    qint64 total = 0;
    qint64 p = le(fin + 16, 4);
    while (p + 46 <= n && le(p, 4) == 0x02014b50u) {
        total += le(p + 24, 4);
        // A part bigger than the whole file is not stored, it is a lie.
        if (qint64(le(p + 20, 4)) > n) return std::numeric_limits<qint64>::max();
        p += 46 + qint64(le(p + 28, 2)) + le(p + 30, 2) + le(p + 32, 2);
    }
    return total;
}

QString mensajeMb(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

// liborcus's CSV parser (0.17) takes only "\n" for the end of a record: a
// quoted last cell followed by "\r\n", as Excel writes its CSV, fails with
// "expected a delimiter".  And a record it cannot parse ends its reading
// without an error to the caller, the rows before kept: a CSV is therefore
// checked here first, so that it is read whole or refused.  Gives the line
// (from 1) of the first record liborcus would stop at, 0 when none: a closing
// quote followed by anything but a comma or the end of the line, or a quote
// left open at the end of the file.
int lineaCsvMalFormada(const QByteArray &datos) {
    int linea = 1, inicio = 1;
    bool entreComillas = false, alInicioDeCelda = true;
    for (qsizetype i = 0; i < datos.size(); ++i) {
        const char c = datos[i];
        if (entreComillas) {
            if (c == '\n') ++linea;
            if (c != '"') continue;
            if (i + 1 < datos.size() && datos[i + 1] == '"') {
                ++i;
                continue;
            }
            entreComillas = false;
            const char sigue = i + 1 < datos.size() ? datos[i + 1] : '\n';
            if (sigue != ',' && sigue != '\n') return inicio;
            continue;
        }
        if (c == '"' && alInicioDeCelda) {
            entreComillas = true;
            inicio = linea;
            continue;
        }
        alInicioDeCelda = c == ',' || c == '\n';
        if (c == '\n') ++linea;
    }
    return entreComillas ? inicio : 0;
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
    if (f.size() > kMaxBytes) {
        error = QStringLiteral("El archivo es demasiado grande para leerse como libro (más de %1 MB): %2")
                    .arg(mensajeMb(kMaxBytes), archivo);
        return false;
    }
    const QByteArray datos = f.read(kMaxBytes + 1);
    f.close();
    return leeHojaActivaDe(datos, archivo, hoja, error);
}

bool LectorLibro::leeHojaActivaDe(const QByteArray &datos, const QString &archivo, HojaLeida &hoja, QString &error) {
    hoja = HojaLeida();
    error.clear();
    if (datos.size() > kMaxBytes) {
        error = QStringLiteral("El archivo es demasiado grande para leerse como libro (más de %1 MB): %2")
                    .arg(mensajeMb(kMaxBytes), archivo);
        return false;
    }
    // A compressed workbook is measured before anything is unpacked: a few
    // kilobytes may declare gigabytes.
    if (tamanoDescomprimido(datos) > kMaxBytesDescomprimidos) {
        error = QStringLiteral("El libro ocupa más de %1 MB al descomprimirse y no se leerá: %2")
                    .arg(mensajeMb(kMaxBytesDescomprimidos), archivo);
        return false;
    }

    // The format is told here rather than by liborcus's own detection, which
    // runs its XML parser over whatever it is given (see parteNoXml).
    orcus::format_t formato = orcus::format_t::unknown;
    // liborcus's parsers load 16 or 32 bytes at a time and may read that far
    // past the end of what they are given: its buffer has room behind it.
    QByteArray holgado = datos;
    holgado.reserve(datos.size() + 64);
    const auto *bytes = reinterpret_cast<const unsigned char *>(holgado.constData());
    const QString ext = QFileInfo(archivo).suffix().toLower();
    try {
        if (datos.startsWith(QByteArrayLiteral("PK\x03\x04"))) {
            const std::string parte = parteNoXml(datos);
            if (!parte.empty()) {
                error = QStringLiteral("No se pudo leer el libro %1: su parte %2 está dañada")
                            .arg(archivo, QString::fromStdString(parte));
                return false;
            }
            if (orcus::orcus_xlsx::detect(bytes, size_t(datos.size())))
                formato = orcus::format_t::xlsx;
            else if (orcus::orcus_ods::detect(bytes, size_t(datos.size())))
                formato = orcus::format_t::ods;
        } else if (ext == QLatin1String("csv") || ext == QLatin1String("txt")) {
            // Plain text has no signature to detect: a .csv or .txt name says it.
            formato = orcus::format_t::csv;
        } else if (esXml(datos.constData(), size_t(datos.size())) &&
                   orcus::orcus_xls_xml::detect(bytes, size_t(datos.size()))) {
            formato = orcus::format_t::xls_xml;
        }
    } catch (...) {
        error = QStringLiteral("No se pudo leer el libro %1: el archivo está dañado").arg(archivo);
        return false;
    }

    Fabrica fabrica;
    std::unique_ptr<orcus::iface::import_filter> filtro = filtroPara(formato, &fabrica);
    if (!filtro) {
        // The binary workbook of Excel 97-2003 (an OLE2 compound file) is not
        // read: the user is told how to get one that is.
        if (datos.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) || ext == QLatin1String("xls"))
            error = QStringLiteral(
                        "El archivo %1 es un libro de Excel 97-2003 (.xls), que no se puede leer: "
                        "guárdelo como .xlsx")
                        .arg(archivo);
        else
            error = QStringLiteral("El archivo no es un libro de Excel que se pueda leer: ") + archivo;
        return false;
    }
    const QString noSePudo = QStringLiteral("No se pudo leer el libro ") + archivo + QStringLiteral(": ");
    if (formato == orcus::format_t::csv) {
        holgado.replace("\r\n", "\n");
        holgado.reserve(holgado.size() + 64);
        if (const int linea = lineaCsvMalFormada(holgado)) {
            error = noSePudo +
                    QStringLiteral("la línea %1 tiene comillas sin cerrar o texto después de unas comillas").arg(linea);
            return false;
        }
    }
    try {
        filtro->read_stream(std::string_view(holgado.constData(), size_t(holgado.size())));
        if (formato == orcus::format_t::xlsx) completaTextosEnLinea(datos, fabrica);
        if (formato == orcus::format_t::ods) completaFilasRepetidas(datos, fabrica);
    } catch (const DemasiadasCeldas &) {
        error = QStringLiteral("El libro tiene más de %1 celdas y no se leerá: %2").arg(kMaxCeldas).arg(archivo);
        return false;
    } catch (const std::bad_alloc &) {
        error = noSePudo + QStringLiteral("no hay memoria suficiente");
        return false;
    } catch (const std::exception &e) {
        error = noSePudo + QString::fromUtf8(e.what());
        return false;
    } catch (...) {
        error = noSePudo + QStringLiteral("el archivo está dañado");
        return false;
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
    if (activa->celdas.empty()) {
        hoja.nombre = activa->nombre;
        return true;
    }

    const ss::row_t fila0 = activa->celdas.begin()->first.first, filaN = activa->celdas.rbegin()->first.first;
    ss::col_t col0 = activa->celdas.begin()->first.second, colN = col0;
    for (const auto &[pos, texto] : activa->celdas) {
        col0 = std::min(col0, pos.second);
        colN = std::max(colN, pos.second);
    }
    const int filas = int(filaN - fila0 + 1);
    const int columnas = int(colN - col0 + 1);
    if (qint64(filas) * columnas > kMaxCeldas) {
        error =
            QStringLiteral("La hoja %1 abarca %2 filas por %3 columnas, más de las %4 celdas que se pueden leer: %5")
                .arg(activa->nombre)
                .arg(filas)
                .arg(columnas)
                .arg(kMaxCeldas)
                .arg(archivo);
        return false;
    }
    hoja.nombre = activa->nombre;
    hoja.filas.reserve(filas);
    for (int r = 0; r < filas; ++r) hoja.filas << QStringList(columnas, QString());
    for (const auto &[pos, texto] : activa->celdas) hoja.filas[int(pos.first - fila0)][int(pos.second - col0)] = texto;
    return true;
}

bool LectorLibro::leeRellenos(const QString &archivo, std::map<std::pair<int, int>, QColor> &rellenos) {
    rellenos.clear();
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxBytes) return false;
    return leeRellenosDe(f.readAll(), rellenos);
}

bool LectorLibro::leeRellenosDe(const QByteArray &datos, std::map<std::pair<int, int>, QColor> &rellenos) {
    rellenos.clear();
    FormatosLeidos formatos;
    if (!leeFormatosDe(datos, formatos)) return false;
    for (const auto &[celda, f] : formatos.celdas)
        if (f.relleno.isValid()) rellenos[celda] = f.relleno;
    return true;
}

bool LectorLibro::leeFormatos(const QString &archivo, FormatosLeidos &formatos) {
    formatos = {};
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxBytes) return false;
    return leeFormatosDe(f.readAll(), formatos);
}

bool LectorLibro::leeFormatosDe(const QByteArray &datos, FormatosLeidos &leidos) {
    leidos = {};
    if (datos.size() > kMaxBytes || tamanoDescomprimido(datos) > kMaxBytesDescomprimidos) return false;
    try {
        PaqueteXlsx paquete(datos);
        pugi::xml_document estilos, hoja;
        if (!paquete.lee("xl/styles.xml", estilos) || !paquete.abreLibro()) return false;
        const pugi::xml_node hojaEstilos = estilos.child("styleSheet");
        // The colour of each fill and the weight of each font, then what each
        // cell format takes of them.
        std::vector<QColor> colores;
        for (pugi::xml_node fill : hojaEstilos.child("fills").children("fill")) {
            const pugi::xml_node patron = fill.child("patternFill");
            const QString rgb = QString::fromLatin1(patron.child("fgColor").attribute("rgb").value());
            colores.push_back(std::string_view(patron.attribute("patternType").value()) == "solid" && rgb.size() >= 6
                                  ? QColor(QLatin1Char('#') + rgb.right(6))
                                  : QColor());
        }
        std::vector<bool> negritas;
        for (pugi::xml_node font : hojaEstilos.child("fonts").children("font"))
            negritas.push_back(bool(font.child("b")) &&
                               std::string_view(font.child("b").attribute("val").value()) != "0");
        std::vector<FormatoLeido> formatos;
        for (pugi::xml_node xf : hojaEstilos.child("cellXfs").children("xf")) {
            FormatoLeido f;
            const size_t relleno = xf.attribute("fillId").as_uint(), letra = xf.attribute("fontId").as_uint();
            if (relleno < colores.size()) f.relleno = colores[relleno];
            f.negrita = letra < negritas.size() && negritas[letra];
            f.alineacion = QString::fromLatin1(xf.child("alignment").attribute("horizontal").value());
            formatos.push_back(f);
        }
        if (!paquete.leeHoja(paquete.hojas().child("sheet"), hoja)) return false;
        const pugi::xml_node hojaDatos = hoja.child("worksheet");
        Referencias refs;
        for (pugi::xml_node fila : hojaDatos.child("sheetData").children("row"))
            for (pugi::xml_node c : fila.children("c")) {
                const size_t s = c.attribute("s").as_uint();
                if (!c.attribute("s") || s >= formatos.size()) continue;
                const FormatoLeido &f = formatos[s];
                if (!f.relleno.isValid() && !f.negrita && f.alineacion.isEmpty()) continue;
                try {
                    const ss::src_address_t a = refs.resolve_address(c.attribute("r").value());
                    leidos.celdas[{a.row, a.column}] = f;
                } catch (const std::runtime_error &) {
                    // A cell without a readable address has no place to report.
                }
            }
        for (pugi::xml_node u : hojaDatos.child("mergeCells").children("mergeCell"))
            leidos.uniones << QString::fromLatin1(u.attribute("ref").value());
    } catch (...) {
        leidos = {};
        return false;
    }
    return true;
}

}  // namespace qv::sheet
