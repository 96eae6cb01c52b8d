/*
 * Describes the memory layout of host objects as ordered lists of slots and checks it two ways.
 * walk lays the slots out for a given pointer width: with 4-byte pointers it must give the host's
 * fixed offsets and sizes, and with this build's pointers it must give the offsetof and sizeof of
 * the compiled structs. The text offsets walk collects then drive a release check, which fills
 * every text slot with a reference to one shared text, calls releaseTexts and expects every
 * reference returned and every slot cleared.
 */
#include "host/hostobjects.h"
#include "host/hosttext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace kovrel::host;

namespace {

// The host's description of each object: its description in order. Walking it
// with the widths of a build gives every offset; with 4-byte pointers it
// must give the host's own numbers, with this build's pointers what the
// compiler laid out.
enum class Kind { Class, Text, Int32, Double, Object, Opaque };

// A run of count equal slots of one kind; only the run's first slot takes the name.
struct Slot {
    Kind kind;
    int count = 1;
    // Unnamed runs only move the offset on.
    const char* name = nullptr;
};

// Named offsets, the offset of every text slot in order, and the total size.
struct Layout {
    std::map<std::string, std::size_t> offsets;
    std::vector<std::size_t> texts;
    std::size_t size = 0;
};

// The pointer width sets the size of class, text, object and opaque slots, the cap on alignment
// and the rounding of the total.
Layout walk(const std::vector<Slot>& description, std::size_t pointer) {
    Layout layout;
    std::size_t at = 0;
    for (const Slot& slot : description) {
        const std::size_t width = slot.kind == Kind::Int32    ? 4
                                  : slot.kind == Kind::Double ? 8
                                                              : pointer;
        // Natural alignment, but never beyond a pointer (doubles pack at 4
        // in the 32-bit host).
        const std::size_t align = std::min(width, pointer);
        // Rounds the offset up to the alignment: at 12 with alignment 8 becomes 16, while at 12
        // with alignment 4 stays 12.
        at = (at + align - 1) / align * align;
        if (slot.name)
            layout.offsets[slot.name] = at;
        // Each element of the run moves the offset by its width, and each text element records its
        // own offset.
        for (int i = 0; i < slot.count; ++i, at += width) {
            if (slot.kind == Kind::Text)
                layout.texts.push_back(at);
        }
    }
    // Rounds the total up to whole pointers: with 4-byte pointers Empresa's last int ends at 216,
    // which stays 216.
    layout.size = (at + pointer - 1) / pointer * pointer;
    return layout;
}

// 37 text slots in all, counting every run.
const std::vector<Slot> kEmpresa = {
    {Kind::Class, 1, "ClassRef"},
    {Kind::Int32, 1, "CodEmpresa"},
    {Kind::Text, 1, "RazaoSocial"},
    {Kind::Text, 5},
    {Kind::Text, 1, "Estado"},
    {Kind::Text, 14},
    {Kind::Text, 1, "IcmsPelaSubstituicao"},
    {Kind::Int32, 2},
    {Kind::Text, 1},
    {Kind::Text, 1, "CaminhoLogo"},
    {Kind::Text, 3},
    {Kind::Text, 1, "ArquivoObsOC"},
    {Kind::Text, 3},
    {Kind::Int32, 1},
    {Kind::Int32, 1, "LarguraLogo"},
    {Kind::Int32, 1, "AlturaLogo"},
    {Kind::Int32, 1},
    {Kind::Text, 2},
    {Kind::Int32, 1},
    {Kind::Text, 3},
    {Kind::Int32, 3},
    {Kind::Text, 1},
    {Kind::Int32, 5},
};

// Ten opaque pointer-sized slots lie between UserName and CodNivel: 12 + 10 * 4 = 52 with 4-byte
// pointers.
const std::vector<Slot> kUsuario = {
    {Kind::Class, 1, "ClassRef"},  {Kind::Int32, 1, "CodUsuario"}, {Kind::Text, 1, "UserName"},
    {Kind::Opaque, 10, "Slots12"}, {Kind::Int32, 1, "CodNivel"},
};

const std::vector<Slot> kMailFenk = {
    {Kind::Class, 1, "ClassRef"},     {Kind::Text, 1, "EmailDestino"},
    {Kind::Text, 1, "DiretorioBase"}, {Kind::Text, 1, "DiretorioImagens"},
    {Kind::Text, 1, "TipoDocumento"}, {Kind::Text, 1, "Documento"},
    {Kind::Text, 1, "InfoExtra"},
};

// Total is the only double; it aligns to 4 with 4-byte pointers and to 8 with 8-byte ones.
const std::vector<Slot> kOrdemCompra = {
    {Kind::Class, 1, "ClassRef"},
    {Kind::Int32, 1, "CodEmpresa"},
    {Kind::Int32, 8},
    {Kind::Int32, 1, "CodCCProjetos"},
    {Kind::Text, 1, "Data"},
    {Kind::Text, 11},
    {Kind::Text, 1, "NomeTransportadora"},
    {Kind::Double, 1, "Total"},
    {Kind::Int32, 1, "CodMoeda"},
    {Kind::Int32, 2},
    {Kind::Int32, 1, "CodStatus"},
};

// Fisica and Juridica take pointer width but are object slots, so they are not counted among the
// texts.
const std::vector<Slot> kPessoa = {
    {Kind::Class, 1, "ClassRef"},
    {Kind::Int32, 1, "Codigo"},
    {Kind::Text, 1, "CodigoTexto"},
    {Kind::Text, 1, "TipoPessoa"},
    {Kind::Object, 1, "Fisica"},
    {Kind::Object, 1, "Juridica"},
    {Kind::Text, 1, "Fantasia"},
    {Kind::Text, 13},
    {Kind::Text, 1, "Texto20"},
    {Kind::Int32, 1, "Inteiro21"},
    {Kind::Int32, 1},
    {Kind::Text, 1, "Texto23"},
};

// Sub-objects holding a class slot followed only by texts.
const std::vector<Slot> kPessoaFisica = {{Kind::Class}, {Kind::Text, 3}};
const std::vector<Slot> kPessoaJuridica = {{Kind::Class}, {Kind::Text, 5}};

TEST(HostObjects, DescriptionsGiveTheHostsOffsetsWithFourBytePointers) {
    const Layout empresa = walk(kEmpresa, 4);
    EXPECT_EQ(empresa.size, 216u);
    EXPECT_EQ(empresa.texts.size(), 37u);
    const std::map<std::string, std::size_t> expected = {
        {"CodEmpresa", 4},    {"RazaoSocial", 8},
        {"Estado", 32},       {"IcmsPelaSubstituicao", 92},
        {"CaminhoLogo", 108}, {"ArquivoObsOC", 124},
        {"LarguraLogo", 144}, {"AlturaLogo", 148}};
    for (const auto& [name, offset] : expected)
        EXPECT_EQ(empresa.offsets.at(name), offset) << name;

    const Layout usuario = walk(kUsuario, 4);
    // 4 for ClassRef plus 4 for CodUsuario.
    EXPECT_EQ(usuario.offsets.at("UserName"), 8u);
    EXPECT_EQ(usuario.offsets.at("CodNivel"), 52u);

    EXPECT_EQ(walk(kMailFenk, 4).size, 28u);
    // NomeTransportadora at 92 plus 4 puts Total at 96; CodStatus ends at 120, already a multiple
    // of 4.
    EXPECT_EQ(walk(kOrdemCompra, 4).offsets.at("Total"), 96u);
    EXPECT_EQ(walk(kOrdemCompra, 4).size, 120u);
    // 28 + 13 * 4 = 80 for Texto20, then 84 for Inteiro21; Texto23 ends at 96.
    EXPECT_EQ(walk(kPessoa, 4).offsets.at("Inteiro21"), 84u);
    EXPECT_EQ(walk(kPessoa, 4).size, 96u);
}

// Compares a field's walked offset with the compiler's and names type and field on failure.
#define EXPECT_OFFSET(layout, type, field)                                                         \
    EXPECT_EQ(layout.offsets.at(#field), offsetof(type, field)) << #type "::" #field

TEST(HostObjects, ThisBuildKeepsTheOrder) {
    const Layout e = walk(kEmpresa, sizeof(void*));
    // The size check also covers padding after the last field.
    EXPECT_EQ(e.size, sizeof(TEmpresa));
    EXPECT_OFFSET(e, TEmpresa, CodEmpresa);
    EXPECT_OFFSET(e, TEmpresa, RazaoSocial);
    EXPECT_OFFSET(e, TEmpresa, Estado);
    EXPECT_OFFSET(e, TEmpresa, IcmsPelaSubstituicao);
    EXPECT_OFFSET(e, TEmpresa, CaminhoLogo);
    EXPECT_OFFSET(e, TEmpresa, ArquivoObsOC);
    EXPECT_OFFSET(e, TEmpresa, LarguraLogo);
    EXPECT_OFFSET(e, TEmpresa, AlturaLogo);

    const Layout u = walk(kUsuario, sizeof(void*));
    EXPECT_OFFSET(u, TUsuario, CodUsuario);
    EXPECT_OFFSET(u, TUsuario, UserName);
    EXPECT_OFFSET(u, TUsuario, CodNivel);

    const Layout m = walk(kMailFenk, sizeof(void*));
    EXPECT_EQ(m.size, sizeof(TMailFenk));
    EXPECT_OFFSET(m, TMailFenk, EmailDestino);
    EXPECT_OFFSET(m, TMailFenk, DiretorioBase);
    EXPECT_OFFSET(m, TMailFenk, DiretorioImagens);
    EXPECT_OFFSET(m, TMailFenk, TipoDocumento);
    EXPECT_OFFSET(m, TMailFenk, Documento);
    EXPECT_OFFSET(m, TMailFenk, InfoExtra);

    const Layout o = walk(kOrdemCompra, sizeof(void*));
    EXPECT_EQ(o.size, sizeof(TOrdemCompra));
    EXPECT_OFFSET(o, TOrdemCompra, CodCCProjetos);
    EXPECT_OFFSET(o, TOrdemCompra, Data);
    EXPECT_OFFSET(o, TOrdemCompra, NomeTransportadora);
    EXPECT_OFFSET(o, TOrdemCompra, Total);
    EXPECT_OFFSET(o, TOrdemCompra, CodMoeda);
    EXPECT_OFFSET(o, TOrdemCompra, CodStatus);

    const Layout p = walk(kPessoa, sizeof(void*));
    EXPECT_EQ(p.size, sizeof(TPessoa));
    EXPECT_OFFSET(p, TPessoa, Fisica);
    EXPECT_OFFSET(p, TPessoa, Juridica);
    EXPECT_OFFSET(p, TPessoa, Fantasia);
    EXPECT_OFFSET(p, TPessoa, Texto20);
    EXPECT_OFFSET(p, TPessoa, Inteiro21);
    EXPECT_OFFSET(p, TPessoa, Texto23);
}

// Every text slot of the description holds one reference to a shared
// text; releasing the object must give all of them back and clear them.
template <typename T> void expectReleasesEveryText(const std::vector<Slot>& description) {
    // Uses this build's pointer width, since the offsets index a compiled object.
    const Layout layout = walk(description, sizeof(void*));
    HostText shared(QStringLiteral("Não"));
    // Value-initialized, so every slot that gets no text is zero.
    T object{};
    auto* bytes = reinterpret_cast<unsigned char*>(&object);
    for (std::size_t offset : layout.texts) {
        char* text = retainHostText(shared.get());
        // memcpy stores the pointer at a byte offset without forming a typed pointer there.
        std::memcpy(bytes + offset, &text, sizeof text);
    }
    // The shared text's own reference plus one per slot.
    ASSERT_EQ(shared.refCount(), 1 + static_cast<int>(layout.texts.size()));
    releaseTexts(object);
    // Only the shared text's own reference is left.
    EXPECT_EQ(shared.refCount(), 1);
    for (std::size_t offset : layout.texts) {
        char* text;
        std::memcpy(&text, bytes + offset, sizeof text);
        EXPECT_EQ(text, nullptr) << "slot at " << offset;
    }
}

TEST(HostObjects, ReleasingAnObjectGivesBackEveryText) {
    // Every struct, including the two sub-objects, is checked against its own description.
    expectReleasesEveryText<TEmpresa>(kEmpresa);
    expectReleasesEveryText<TUsuario>(kUsuario);
    expectReleasesEveryText<TMailFenk>(kMailFenk);
    expectReleasesEveryText<TOrdemCompra>(kOrdemCompra);
    expectReleasesEveryText<TPessoa>(kPessoa);
    expectReleasesEveryText<TPessoaFisica>(kPessoaFisica);
    expectReleasesEveryText<TPessoaJuridica>(kPessoaJuridica);
}

} // namespace
