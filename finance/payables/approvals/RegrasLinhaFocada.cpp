#include "finance/payables/approvals/RegrasLinhaFocada.h"

namespace torka::payables {

namespace {

struct Detalhe {
    const char* tipo;
    const char* legenda;
    const char* dica;
};
constexpr Detalhe kDetalhes[] = {
    {"T", "Detalhes Título Pagar", "Detalhes do Título Pagar"},
    {"I", "Detalhes Instrução", "Detalhes da Instrução"},
    {"M", "Detalhes Movimento", "Detalhes do Movimento"},
    {"O", "Detalhes Ocorrência", "Detalhes da Ocorrência"},
};

} // namespace

EstadoBotoes RegrasLinhaFocada(const LinhaFocada& linha, bool listaVazia, const QString& usuario,
                               const Permissao& permissao, bool habilitaNaoAprovar)
{
    const QString s = linha.Situacao.trimmed();
    const QString tipo = linha.Tipo.trimmed();
    const QString eu = usuario.trimmed();
    const QString modo = permissao.Modo.trimmed();
    const bool direito = permissao.Direito == 1;
    const bool comLinhas = !listaVazia;
    const bool vistoPorMim = linha.UsuarioVisto.trimmed() == eu;

    EstadoBotoes e;
    e.Vistar = comLinhas && linha.Criacao.trimmed() != eu &&
               ((s == QLatin1String("N") && direito && modo == QLatin1String("V")) ||
                (modo == QLatin1String("A") && s != QLatin1String("A") && s != QLatin1String("R") && s != QLatin1String("V")));
    e.Aprovar = (s == QLatin1String("V") || s == QLatin1String("R") || (s == QLatin1String("N") && tipo == QLatin1String("I"))) &&
                direito && modo == QLatin1String("A") && !vistoPorMim;
    e.NotaFiscal = linha.NotaEntrada != 0 || linha.TituloConvertido == 1;
    e.OrdemCompra = linha.OrdemEntregue > 0;
    for (const Detalhe& d : kDetalhes)
        if (tipo == QLatin1String(d.tipo)) {
            e.LegendaDetalhes = QString::fromUtf8(d.legenda);
            e.DicaDetalhes = QString::fromUtf8(d.dica);
        }
    e.Gerais = comLinhas;
    e.Redirecionar = comLinhas && s != QLatin1String("A") && s != QLatin1String("R");
    e.NaoAprovarMenu = comLinhas && s == QLatin1String("A") && modo == QLatin1String("A");
    e.TituloReceberMenu = comLinhas && s != QLatin1String("A") && tipo == QLatin1String("I");
    if (modo == QLatin1String("A") && vistoPorMim)
        e.Aprovar = false;
    if (modo == QLatin1String("N") && s != QLatin1String("N"))
        e.Redirecionar = false;
    e.OcorrenciasMenu = comLinhas && tipo == QLatin1String("O");
    e.MovimentoMenu = comLinhas && tipo == QLatin1String("M");
    e.RedirecionadoVisivel = !linha.Redirecionado.trimmed().isEmpty();
    e.NaoAprovar = habilitaNaoAprovar && e.Aprovar;
    return e;
}

} // namespace torka::payables
