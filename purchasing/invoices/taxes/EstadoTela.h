// The state of the item editor's tax controls as data: whether each edit is
// enabled, read-only and in which colour, whether each box is enabled and
// checked, which tabs show. The engine fills it; the screen only shows it.
// A control the engine did not touch keeps `tocado` false and the screen
// leaves it as it is.
#pragma once

#include <array>
#include <cstdint>

namespace torka::purchasing::taxes {

// The colours the tax edits take.
enum class Cor : std::uint8_t {
    Janela,        // enabled, window colour
    Menu,          // disabled, menu colour
    BordaInativa,  // disabled, inactive-border colour
    Destaque,      // released for entry: light yellow ($AEFFFF), black text
    Apagado,       // locked: button face, grey text ($808080)
};

enum class Controle : std::uint8_t {
    AliquotaIcms, ReducaoIcms, BaseIcms, ValorIcms, IcmsDiferido, IcmsDestacado,
    DiferencialAliquota, AliquotaIcmsInterno, AliquotaEstadoOrigem, BaseDifAliquota, ValorDifAliquota,
    AliquotaDesoneracao, ValorDesoneracao,
    // ICMS ST with credit use and its edits
    GrupoStAproveitamento, BaseIcmsSt, AliquotaReducaoIcmsSt, AliquotaIcmsSt, ValorIcmsSt, AnulacaoProporcional,
    // ICMS ST withheld earlier and its edits
    GrupoStRetido, FormatoStRetido, BaseIcmsStRetido, AliquotaIcmsStRetido, AliquotaRedIcmsStRetido, ValorIcmsStRetido,
    AliquotaIpi, ValorIpi,
    AliquotaPis, ValorPis, AliquotaCofins, ValorCofins,
    ValorIss,
    // Monophasic fuel
    QBCMonoReten, AdRemIcmsReten, VIcmsMonoReten, PercentualDestino, MotivoReducaoAdRem,
    QBCMonoRet, AdRemIcmsRet, VIcmsMonoRet,
    Quantidade_
};
inline constexpr int QuantidadeControles = static_cast<int>(Controle::Quantidade_);

// The boxes: the twelve release boxes (in the order of Liberacao) and the six
// credit boxes.
enum class Caixa : std::uint8_t {
    LiberaBaseIcms, LiberaValorIcms, LiberaValorDesoneracao, LiberaValorIpi, LiberaValorPis,
    LiberaValorCofins, LiberaValorIss, LiberaBaseDifAliquota, LiberaQBCMonoReten,
    LiberaVIcmsMonoReten, LiberaQBCMonoRet, LiberaVIcmsMonoRet,
    CreditaIcms, CreditaIcmsSt, CreditaIpi, CreditaPis, CreditaCofins, CreditaDifAliquota,
    Quantidade_
};
inline constexpr int QuantidadeCaixas = static_cast<int>(Caixa::Quantidade_);

struct EstadoCampo {
    bool tocado = false;
    bool habilitado = true;
    bool somenteLeitura = false;
    Cor cor = Cor::Janela;
};

struct EstadoCaixa {
    bool tocada = false;
    bool habilitada = true;
    bool marcada = false;
};

// Where the value edit of the withheld-ST group is bound.
enum class VinculoValorSt : std::uint8_t { SemMudanca, ValorIcmsStRetido };

struct EstadoTela {
    std::array<EstadoCampo, QuantidadeControles> campos{};
    std::array<EstadoCaixa, QuantidadeCaixas> caixas{};
    VinculoValorSt valorStRetido = VinculoValorSt::SemMudanca;
    // Tabs and captions; -1 = unchanged, 0 hidden / ordinary, 1 shown / monophasic.
    std::int8_t abaDifal = -1;
    std::int8_t abaMonofasica = -1;
    std::int8_t rotulosMonofasicos = -1;

    const EstadoCampo& Campo(Controle c) const { return campos[static_cast<int>(c)]; }
    const EstadoCaixa& CaixaDe(Caixa c) const { return caixas[static_cast<int>(c)]; }

    // Enabled with the window colour, or disabled with the given colour.
    void Habilita(Controle c, bool habilitado, Cor desabilitado = Cor::Menu)
    {
        auto& campo = campos[static_cast<int>(c)];
        campo.tocado = true;
        campo.habilitado = habilitado;
        campo.cor = habilitado ? Cor::Janela : desabilitado;
    }
    // The release look: editable and highlighted when released, read-only and
    // greyed when locked.
    void AplicaLiberacao(Controle c, bool liberado)
    {
        auto& campo = campos[static_cast<int>(c)];
        campo.tocado = true;
        campo.somenteLeitura = !liberado;
        campo.cor = liberado ? Cor::Destaque : Cor::Apagado;
    }
    void Marca(Caixa c, bool habilitada, bool marcada)
    {
        auto& caixa = caixas[static_cast<int>(c)];
        caixa.tocada = true;
        caixa.habilitada = habilitada;
        caixa.marcada = marcada;
    }
    void MarcaSo(Caixa c, bool marcada)
    {
        auto& caixa = caixas[static_cast<int>(c)];
        caixa.tocada = true;
        caixa.marcada = marcada;
    }
};

} // namespace torka::purchasing::taxes
