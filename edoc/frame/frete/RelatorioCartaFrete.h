// The freight letter (ppCartaFrete): one A4 page per letter in three parts cut apart, the
// freight-advance voucher ("ADIANTAMENTO DE FRETE"), the transport contract with its
// deductions and balance, and the driver's copy ("MOTORISTA") with the freight composition by
// arrival weight; each part with the issuer's header and logo, its warning texts and its
// "Sem Valor" mark. The texts follow the letter's CIOT, the header the carrier's parameter.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace torka::report {
class Report;
class DataPipeline;
}

namespace torka::edoc::frete {

// The three warning memos and the two title captions of a letter.
struct TextosCartaFrete {
    QString memo1, memo2, memo3, contrato, label278;
};
// By the letter's REGISTRO_CIOT (blank: none): a transport contract with the CIOT, or a plain
// freight letter valid at the fuel stations.
TextosCartaFrete TextosPorCiot(const QString& ciot);

// What the carrier's header parameter leaves on the letter: the issuer's header (logos,
// name, CNPJ, state registration, address and CEP of the three parts), the part titles
// ("ADIANTAMENTO DE FRETE", "MOTORISTA" and ppLabel278) and the contract title pplblcontrato.
struct CabecalhoCartaFrete {
    bool cabecalho = true, titulos = true, contrato = true;
};
// retirar: the carrier's retirar_cabecalho_carta_frete is 1. Without it all shows; with it a
// letter with a CIOT keeps its header and titles but not pplblcontrato, one without loses all.
CabecalhoCartaFrete RegraCabecalho(bool retirar, bool comCiot);

struct OpcoesCartaFrete {
    // The three "Sem Valor" marks (a copy that is not the letter's original).
    bool semValor = false;
    // Whether a carrier (the CT-e issuer's entity) leaves the header out; none: it never does.
    std::function<bool(double emitenteIdEntidade)> retirarCabecalho;
    // The company's logo; none or a null picture: the logos stay empty.
    std::function<std::unique_ptr<QImage>()> logotipo;
};

// The report over the letters' rows (the columns of SqlCartaFrete).
std::unique_ptr<report::Report> MontaRelatorioCartaFrete(report::DataPipeline& cartas, OpcoesCartaFrete opcoes);

} // namespace torka::edoc::frete
