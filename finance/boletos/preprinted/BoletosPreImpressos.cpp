#include "finance/boletos/preprinted/BoletosPreImpressos.h"

#include "core/U_TORKA.h"
#include "finance/boletos/preprinted/MarcacaoImpressos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

namespace torka::boletos::preimpresso {

namespace {

// Credinosp and Real print the title's invoice numbers when the installation is a
// cooperative: "Nota Fiscal: " and the invoice of each observation row, joined by "/".
QString textoNotaFiscal(double titulo)
{
    const Variant cooperativa = RetornaConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    if (cooperativa.isNull() || cooperativa.AsFloat() <= 0)
        return QString();
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT OBSERVACAO2 FROM TORKA_FIN.TITULO_RECEBER_OBSERVACAO "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
                                   "ORDER BY ID_TITULO_RECEBER_OBSERVACAO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsInteger(static_cast<std::int64_t>(titulo));
    q.Open();
    QStringList notas;
    for (; !q.Eof(); q.Next())
        notas << q.FieldByName(QStringLiteral("OBSERVACAO2")).AsString();
    return notas.isEmpty() ? QString() : QStringLiteral("Nota Fiscal: ") + notas.join(u'/');
}

void imprimeCampo(TRDprint& impressora, const CampoFormulario& campo, const QString& texto)
{
    if (texto.isEmpty())
        return;
    const int coluna = campo.AlinhadoDireita ? campo.Coluna + 1 - int(texto.size()) : campo.Coluna;
    if (campo.Fonte)
        impressora.ImpF(campo.Linha, std::max(1, coluna), texto, *campo.Fonte);
    else
        impressora.Imp(campo.Linha, std::max(1, coluna), texto);
}

} // namespace

bool ImprimeBoletosPreImpressos(FormularioBoleto formulario, db::Dataset& Titulos, TRDprint& Impressora)
{
    if (!Titulos.Active())
        Titulos.Open();
    Titulos.First();
    double numero = 0;
    if (!Titulos.Eof()) {
        const db::Field& primeiro = Titulos.FieldByName(QStringLiteral("numero_primeiro_boleto"));
        numero = primeiro.IsNull() ? 0 : primeiro.AsFloat();
    }

    const ConfiguracaoFormulario c = ConfiguracaoDe(formulario);
    if (c.Linhas)
        Impressora.TamanhoQteLinhas = *c.Linhas;
    if (c.Colunas)
        Impressora.TamanhoQteColunas = *c.Colunas;
    if (c.Fonte)
        Impressora.FonteTamanhoPadrao = *c.Fonte;
    if (c.Espacamento)
        Impressora.TamanhoQteLPP = *c.Espacamento;
    Impressora.Abrir();

    const bool comNota = formulario == FormularioBoleto::Credinosp || formulario == FormularioBoleto::Real;
    std::vector<BoletoNumerado> numerados;
    while (!Titulos.Eof()) {
        const double titulo = Titulos.FieldByName(QStringLiteral("sequencial_titulo_receber")).AsFloat();
        DadosPagina dados{Titulos, numero, comNota ? textoNotaFiscal(titulo) : QString()};
        for (const CampoFormulario& campo : CamposDe(formulario))
            imprimeCampo(Impressora, campo, campo.Conteudo(dados));
        numerados.push_back({titulo, numero});
        Titulos.Next();
        numero += 1;
        if (!Titulos.Eof())
            Impressora.Novapagina();
    }

    // The numbers are the titles' only once the pages went to the printer.
    if (!Impressora.Setup())
        return false;
    Impressora.Fechar();
    MarcaBoletosImpressos(numerados);
    return true;
}

void ImprimeBoletosNotaSaidaBancoDoBrasil(db::Dataset& Titulos, TRDprint& Impressora)
{
    ImprimeBoletosPreImpressos(FormularioBoleto::BancoDoBrasil, Titulos, Impressora);
}
void ImprimeBoletosNotaSaidaBradesco(db::Dataset& Titulos, TRDprint& Impressora)
{
    ImprimeBoletosPreImpressos(FormularioBoleto::Bradesco, Titulos, Impressora);
}
void ImprimeBoletosNotaSaidaCredinosp(db::Dataset& Titulos, TRDprint& Impressora)
{
    ImprimeBoletosPreImpressos(FormularioBoleto::Credinosp, Titulos, Impressora);
}
void ImprimeBoletosNotaSaidaReal(db::Dataset& Titulos, TRDprint& Impressora)
{
    ImprimeBoletosPreImpressos(FormularioBoleto::Real, Titulos, Impressora);
}
void ImpressaoBoletoLerimbo(db::Dataset& Titulos, TRDprint& Impressora)
{
    ImprimeBoletosPreImpressos(FormularioBoleto::Lerimbo, Titulos, Impressora);
}

} // namespace torka::boletos::preimpresso
