// The pre-printed boleto and duplicata exports: the host's data set or duplicata form and
// its text printer handed to the routines unchanged.
#include "library/Exports.h"

#include "finance/boletos/preprinted/BoletosPreImpressos.h"
#include "finance/boletos/preprinted/DuplicatasPreImpressas.h"
#include "platform/values/Exceptions.h"

namespace {

using namespace torka;
using namespace torka::boletos::preimpresso;

void exigeBoletos(db::Dataset* titulos, TRDprint* impressora)
{
    if (!titulos || !impressora)
        throw Exception(QStringLiteral("Informe os títulos e a impressora dos boletos."));
}

FormImpressaoDuplicata& exigeForm(FormImpressaoDuplicata** form)
{
    if (!form || !*form)
        throw Exception(QStringLiteral("Informe a tela de impressão das duplicatas."));
    return **form;
}

} // namespace

extern "C" {

void ex_imprime_boletos_nota_saida_banco_do_brasil(db::Dataset* Titulos, TRDprint* Impressora)
{
    exigeBoletos(Titulos, Impressora);
    ImprimeBoletosNotaSaidaBancoDoBrasil(*Titulos, *Impressora);
}

void ex_imprime_boletos_nota_saida_bradesco(db::Dataset* Titulos, TRDprint* Impressora)
{
    exigeBoletos(Titulos, Impressora);
    ImprimeBoletosNotaSaidaBradesco(*Titulos, *Impressora);
}

void ex_imprime_boletos_nota_saida_credinosp(db::Dataset* Titulos, TRDprint* Impressora)
{
    exigeBoletos(Titulos, Impressora);
    ImprimeBoletosNotaSaidaCredinosp(*Titulos, *Impressora);
}

void ex_imprime_boletos_nota_saida_real(db::Dataset* Titulos, TRDprint* Impressora)
{
    exigeBoletos(Titulos, Impressora);
    ImprimeBoletosNotaSaidaReal(*Titulos, *Impressora);
}

void ex_impressao_boleto_lerimbo(db::Dataset* Titulos, TRDprint* Impressora)
{
    exigeBoletos(Titulos, Impressora);
    ImpressaoBoletoLerimbo(*Titulos, *Impressora);
}

void ex_impressao_duplicata_grandvelle(FormImpressaoDuplicata** Form) { ImpressaoDuplicataGrandvelle(exigeForm(Form)); }

void ex_impressao_duplicata_ostrevina(FormImpressaoDuplicata** Form) { ImpressaoDuplicataOstrevina(exigeForm(Form)); }

void EX_EDOC_IMPRESSAO_DUPLICATA_GRANDVELLE(FormImpressaoDuplicata** Form) { ImpressaoDuplicataGrandvelle(exigeForm(Form)); }

void EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA(FormImpressaoDuplicata** Form) { ImpressaoDuplicataOstrevina(exigeForm(Form)); }

void EX_IMPRESSAO_DUPLICATA_GRANDVELLE(FormImpressaoDuplicata** Form) { ImpressaoDuplicataGrandvelle(exigeForm(Form)); }

} // extern "C"
