#include "finance/payables/titles/PesquisasTitulo.h"

#include "platform/values/Exceptions.h"

namespace torka::payables {

namespace {

// A code of the title as the number the newer dialog's statement compares with.
QString CodigoNumerico(double codigo) { return QString::number(static_cast<qint64>(codigo)); }

const QLatin1String kEmpresasPermitidas(
    "SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM TORKA_FIS.EMPRESA "
    "WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS)");

} // namespace

PesquisaDeCampo MontaPesquisa(CampoPesquisado campo, const TituloPesquisado& titulo)
{
    PesquisaDeCampo p{campo};
    switch (campo) {
    case CampoPesquisado::Empresa:
    case CampoPesquisado::Local:
        p.sql = QString::fromUtf8(kEmpresasPermitidas.data(), kEmpresasPermitidas.size());
        p.resultado = 1;
        break;
    case CampoPesquisado::Especie:
        p.dialogoAntigo = true;
        p.sql = QStringLiteral(
            "SELECT E.DESCRICAO_ESPECIE_TITULO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM TORKA_FIN.ESPECIE_TITULO E\n"
            "WHERE EXISTS (SELECT 1 FROM TORKA_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\n"
            "  AND U.USUARIO = UPPER(TRIM(:USUARIO)))\n"
            "ORDER BY E.DESCRICAO_ESPECIE_TITULO");
        p.resultado = 2;
        p.parametros = {{QStringLiteral("USUARIO"), Variant(titulo.usuario)}};
        break;
    case CampoPesquisado::Fornecedor:
        p.sql = QStringLiteral(
            "SELECT F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\", F.NOME_FANTASIA \"Nome Fantasia\"\n"
            "FROM TORKA_MAT.FORNECEDOR F LEFT JOIN TORKA_VEN.ENTIDADE V ON V.ID_ENTIDADE = F.ID_ENTIDADE\n"
            "WHERE F.SITUACAO = 'A'");
        p.resultado = 2;
        break;
    case CampoPesquisado::Indice:
        p.dialogoAntigo = true;
        p.sql = QStringLiteral("SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM TORKA_FIN.INDICE");
        p.resultado = 2;
        break;
    case CampoPesquisado::Banco:
        p.dialogoAntigo = true;
        p.buscaPorPalavra = true;
        p.sql = QStringLiteral("SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO "
                               "WHERE UPPER(NOME) LIKE :WordSearch");
        p.resultado = 2;
        break;
    case CampoPesquisado::Contrato:
        p.sql = QStringLiteral(
                    "SELECT C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", F.RAZAO_SOCIAL \"Fornecedor\",\n"
                    "  C.DATA \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\"\n"
                    "FROM TORKA_FIN.CONTRATO C JOIN TORKA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                    "  LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT)\n"
                    "WHERE TC.TIPO IN ('FO', 'DP', 'CG') AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = %1)\n"
                    "ORDER BY C.ID_CONTRATO")
                    .arg(CodigoNumerico(titulo.fornecedor));
        p.resultado = 2;
        break;
    case CampoPesquisado::Matricula:
        p.sql = QStringLiteral(
                    "SELECT M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", M.ID_PESSOA_MATRICULADA \"Código\", P.NOME \"Aluno\",\n"
                    "  M.SITUACAO \"Situação\"\n"
                    "FROM TORKA_ACAD.MATRICULA M JOIN TORKA_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA_MATRICULADA\n"
                    "  JOIN TORKA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE JOIN TORKA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                    "WHERE C.CODIGO_EMPRESA = %1\n"
                    "ORDER BY P.NOME, M.ANO")
                    .arg(CodigoNumerico(titulo.empresa));
        p.resultado = 1;
        break;
    case CampoPesquisado::OrdemVenda:
        p.sql = QStringLiteral(
            "SELECT DESCRICAO \"Descrição\", ID_ORDEM_VENDA \"Nº Orden de Venda\",\n"
            "  NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\", NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\"\n"
            "FROM TORKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA IS NOT NULL");
        p.resultado = 2;
        break;
    case CampoPesquisado::TabelaRateio:
        p.sql = QStringLiteral("SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM TORKA_GER.TABELA_RATEIO");
        p.resultado = 1;
        break;
    case CampoPesquisado::Favorecido:
        if (titulo.fornecedor == 0)
            throw Exception(QStringLiteral("Informe o Fornecedor!"));
        p.sql = QStringLiteral(
                    "SELECT FV.CODIGO_FORNECEDOR \"Código\", FV.RAZAO_SOCIAL \"Razão Social\",\n"
                    "  CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\",\n"
                    "  FV.CGC \"CNPJ\"\n"
                    "FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
                    "  JOIN TORKA_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
                    "WHERE CCE.ID_ENTIDADE = (SELECT ID_ENTIDADE FROM TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = %1)")
                    .arg(CodigoNumerico(titulo.fornecedor));
        p.resultado = 1;
        break;
    }
    return p;
}

} // namespace torka::payables
