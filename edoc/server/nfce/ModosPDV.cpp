// The points of sale's switch between normal emission and contingency: the configured
// reasons, the server's NFC-e mode, the new emission type on every active point of sale of
// the company and its log per on-line point of sale.
#include "edoc/server/nfce/CuponsNFCe.h"

#include "core/U_CodificaURL.h"
#include "platform/db/Database.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QDateTime>

namespace torka::edoc {

namespace {

QString ConexaoDoTipo(TTipoConexao tipo) { return tipo == TTipoConexao::tcDBE ? ConexaoCupom() : QStringLiteral("Data_Base"); }

void ConfirmaConexao(const QString& conexao)
{
    db::Database& base = db::Database::ByName(conexao);
    if (base.InTransaction())
        base.Commit();
}

} // namespace

void CuponsNFCe::CarregarMotivosContingenciaNFCe(QComboBox* Combo)
{
    QString resto = parametros_.servidor.motivosContingencia;
    while (!resto.trimmed().isEmpty()) {
        const qsizetype p = resto.indexOf(QLatin1Char(';'));
        const QString motivo = (p < 0 ? resto : resto.left(p)).trimmed();
        if (!motivo.isEmpty())
            Combo->addItem(motivo);
        resto = p < 0 ? QString() : resto.mid(p + 1);
    }
    Combo->setCurrentIndex(-1);
}

QString CuponsNFCe::ConsultaFormaEmissaoNFCE() { return cliente_.Get(QStringLiteral("/ManagerAPIWeb/nfce/modo?GetConfig=1")); }

QString CuponsNFCe::ConsultaFormaEmissaoNFE() { return cliente_.Get(QStringLiteral("/ManagerAPIWeb/nfe/modo?GetConfig=1")); }

void CuponsNFCe::SetarModoManagerNFCe(const QString& modo)
{
    static const std::pair<const char*, const char*> kModos[] = {{"1", "1"}, {"5", "FSDA"}, {"9", "10"}};
    QString valor;
    for (const auto& [tipo, servidor] : kModos)
        if (modo == QLatin1String(tipo))
            valor = QString::fromLatin1(servidor);
    try {
        cliente_.Get(QStringLiteral("/ManagerAPIWeb/nfce/modo?modo=") + CodificaURL(valor));
    } catch (const Exception& e) {
        if (erro)
            erro(QStringLiteral("Problemas ao alterar Modo!\r") + e.Message());
    }
}

void CuponsNFCe::AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                          const QString& Motivo_Contingencia, const QDateTime& Data_Contingencia)
{
    // A date of 0 or before (the library's empty date) clears the contingency date.
    const bool semData = !Data_Contingencia.isValid() || Data_Contingencia.date() <= QDate(1899, 12, 30);
    const QString conexao = ConexaoDoTipo(TipoConexao);
    ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.PDV SET TIPO_EMISSAO = :TIPO_EMISSAO, "
                                "CONTINGENCIA_DATA = TORKA_PDV.FORMAT_DATE_PDV(:DATA), CONTINGENCIA_MOTIVO = :MOTIVO "
                                "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ATIVO = 1"),
                 {{"TIPO_EMISSAO", Variant(TipoEmissao)},
                  {"DATA", semData ? Variant() : Variant(Data_Contingencia.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))},
                  {"MOTIVO", Variant(Motivo_Contingencia)},
                  {"CODIGO_EMPRESA", Variant(Codigo_Empresa)}},
                 conexao);
    ConfirmaConexao(conexao);
}

void CuponsNFCe::InserirLogTipoEmissao(double SequencialPDV, const QString& TipoEmissao, double IdUsuario,
                                       double CodigoEmpresa, const QString& Motivo, const QString& Usuario,
                                       const QString& ContingenciaForma, TTipoConexao TipoConexao)
{
    const QString outros = (QStringLiteral("Tipo Emissão Alterado pelo PDV:  ") + QString::number(SequencialPDV, 'f', 0) +
                            QStringLiteral(" Motivo: ") + Motivo)
                               .left(256);
    const QString conexao = ConexaoDoTipo(TipoConexao);
    ExecutaCupom(QStringLiteral("INSERT INTO TORKA_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, "
                                "MOTIVO, TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA) "
                                "SELECT TORKA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, P.SEQUENCIAL_PDV, "
                                "NVL(P.CONTINGENCIA_DATA, CURRENT_TIMESTAMP), "
                                "CASE WHEN P.SEQUENCIAL_PDV = :SEQUENCIAL_PDV THEN :MOTIVO ELSE :MOTIVO_OUTROS END, "
                                ":TIPO_EMISSAO, :USUARIO, :ID_USUARIO, :CONTINGENCIA_FORMA FROM TORKA_PDV.PDV P "
                                "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.ATIVO = 1 AND P.MODO_INTEGRACAO = 'ONLINE'"),
                 {{"SEQUENCIAL_PDV", Variant(SequencialPDV)},
                  {"MOTIVO", Variant(Motivo)},
                  {"MOTIVO_OUTROS", Variant(outros)},
                  {"TIPO_EMISSAO", Variant(TipoEmissao)},
                  {"USUARIO", Variant(Usuario)},
                  {"ID_USUARIO", Variant(IdUsuario)},
                  {"CONTINGENCIA_FORMA", Variant(ContingenciaForma)},
                  {"CODIGO_EMPRESA", Variant(CodigoEmpresa)}},
                 conexao);
    ConfirmaConexao(conexao);
}

} // namespace torka::edoc
