// The rules of the other taxes and withholdings of a purchase invoice (the rows of
// TORKA_MAT.TRIBUTACAO_ENTRADA outside the summary's tax types) as the other-tax dialog applies
// them: the tax type's exit check, the nature of operation's and the withholding code's, the
// amount, and the checks before the post. Each refusal carries the system's message, whether it
// is an error or a warning and the field that takes the focus; the dialog shows it and aborts.
#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <optional>

namespace torka::purchasing::summary {

enum class CampoOutraTributacao { Nenhum, TipoImposto, Natureza, CodigoRetencao, Base };

struct Recusa {
    QString mensagem;
    bool erro = false;  // an error box; otherwise a warning
    CampoOutraTributacao campo = CampoOutraTributacao::Nenhum;
};

// What the other-tax rules read of the invoice: its category, its company's country code
// (CODIGO_PAIS of TORKA_FIS.PAIS) and whether it is a freight invoice.
struct NotaOutraTributacao {
    double sequencialNota = 0;
    double categoria = 0;
    int codigoPais = 0;
    bool frete = false;
};

// A row of TORKA_FIS.TIPO_IMPOSTO usable as an other tax (not 1 to 4), with whether the
// invoice's category may use it.
struct TipoImpostoEntrada {
    int codigo = 0;
    QString descricao;
    int retencaoFonte = 0;
    int incluirDirf = 0;
    QString tipoAliquota;  // "F": fixed rate
    double aliquotaFixa = 0;
    bool categoriaPermitida = true;
};

// The tax type's row, none when it is not in the register or is one of 1 to 4.
std::optional<TipoImpostoEntrada> LeTipoImposto(int codigo, double categoria);

// What leaving the tax-type field does to the dialog.
struct SaidaTipoImposto {
    std::optional<Recusa> recusa;
    QString nomeImposto;
    bool aliquotaHabilitada = true;
    std::optional<double> aliquota;  // the fixed rate copied in
    bool painelRetencao = false;      // false: CODIGO_RETENCAO is cleared
    bool destacadoVisivel = false;
    std::optional<int> destacado;     // 0 for a new row or when the box was hidden
};
// `novo`: the row is being inserted; `destacadoVisivel`: the box shows now.
SaidaTipoImposto SaiTipoImposto(const TipoImpostoEntrada& tipo, bool novo, bool destacadoVisivel);

// The withholding panel shows for the type 5 and for every type declared in the DIRF, which
// needs a withholding code.
bool PainelRetencaoVisivel(int codigoTipoImposto, int incluirDirf);

// The amount of base and rate, rounded to cents whichever of the two was left last.
torka::Currency ValorOutraTributacao(torka::Currency base, double aliquota);

// The nature of operation belongs to an item of the invoice: product, cattle-species,
// free-description or customer-return item. None when it does; else the refusal.
std::optional<Recusa> ChecaNatureza(double sequencialNota, double cfop);
// The nature search: the natures of every kind of item of the invoice (:SEQUENCIAL_NOTA_ENTRADA).
QString SqlPesquisaNatureza();

// The tax type search: the other taxes (not 1 to 4) of entries of the company's country code
// (:PAIS) allowed for the invoice's category (:CATEGORIA), "Código" and "Nome".
QString SqlPesquisaTipoImposto();
// The withholding code search: the codes allowed for the tax type (:TIPO), by code.
QString SqlPesquisaRetencao();

// The withholding code allowed for the tax type: its key (ID_TIPO_RETENCAO_IRRF) and
// description, or the refusal.
struct RetencaoPermitida {
    double id = 0;
    QString descricao;
};
std::optional<Recusa> ChecaRetencao(int codigoTipoImposto, const QString& codigoRetencao, RetencaoPermitida* permitida);

// The row as the dialog posts it.
struct LinhaOutraTributacao {
    int codigoTipoImposto = 0;
    QString codigoRetencao;
    QString codigoNatureza;
    bool painelRetencao = false;
};
// The checks before the post, in order; on success `idRetencao` takes the withholding key
// (none for an empty code).
std::optional<Recusa> ChecaAntesGravar(const NotaOutraTributacao& nota, const LinhaOutraTributacao& linha,
                                       std::optional<double>& idRetencao);

} // namespace torka::purchasing::summary
