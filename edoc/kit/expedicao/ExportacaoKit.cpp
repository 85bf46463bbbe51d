#include "edoc/kit/expedicao/ExportacaoKit.h"

#include "edoc/frame/viagem/ComumExpedicao.h"
#include "edoc/server/faturamento/FormatosExpedicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QFile>

#include <stdexcept>
#include <vector>

namespace torka::edoc::expedicao {

QString formatoLayoutArquivo(double IdLayout) { return formatoLayoutExportacao(IdLayout); }

void gerarArquivoLayoutTexto(db::Dataset& Dados, const QString& Formato, double IdLayout, const QString& NomeArquivo,
                             const QStringList& nomes)
{
    if (Formato != u"F" && Formato != u"P" && Formato != u"T" && Formato != u"I") {
        QFile vazio(NomeArquivo);
        if (!vazio.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(QStringLiteral("Não foi possível criar o arquivo %1").arg(NomeArquivo).toStdString());
        vazio.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return;
    }
    // The field formats by position (Q_LocalizaFormatoCampo), read once for the file.
    db::Query formatos(kBanco);
    formatos.SQL().SetText(QStringLiteral(
        "SELECT C.FORMATO FROM TORKA_VEN.LAYOUT_EXP_REC_CAMPOS C, TORKA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D "
        "WHERE D.CAMPO = C.CAMPO AND C.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT ORDER BY C.ORDEM"));
    formatos.ParamByName(QStringLiteral("ID_LAYOUT")).SetAsFloat(IdLayout);
    formatos.Open();
    QStringList mascaras;
    for (; !formatos.Eof(); formatos.Next())
        mascaras << formatos.Fields(0).AsString();
    std::vector<CampoLayout> campos;
    for (int i = 0; i < Dados.FieldCount(); ++i)
        campos.push_back({Dados.Fields(i).FieldName(), i < nomes.size() ? nomes.at(i) : Dados.Fields(i).FieldName(),
                          i < mascaras.size() ? mascaras.at(i) : QString()});
    ArquivoExpedicao escritor;
    escritor.numeroNuloComoZero = true;
    escritor.escreverArquivoLayout(Dados, Formato, campos, NomeArquivo);
}

void completarComBrancos(const QString& Formato, const Variant& Valor, QString& Resultado)
{
    Resultado = Formato.isEmpty() ? QString() : completarTamanhoCampo(Formato, Valor.isNull() ? QString() : Valor.AsString());
}

QString formatarNumeroSQL(double Valor, const QString& Mascara) { return formatarNumeroMascara(Mascara, Variant(Valor)); }

QString formatarDataSQL(const QString& Valor, const QString& Mascara) { return formatarDataHoraMascara(Valor, Mascara); }

QSet<QString> colunasDadosExpedicao()
{
    db::Query q(kBanco);
    q.SQL().SetText(QStringLiteral("SELECT * FROM TORKA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC WHERE 1 = 0"));
    q.Open();
    QSet<QString> r;
    for (int i = 0; i < q.FieldCount(); ++i)
        r.insert(q.Fields(i).FieldName().toUpper());
    return r;
}

void ExportacaoKit::enviarArquivoExpedicao(db::Dataset& Campos, const QString& NumeroDocumento, double CodigoEmpresa,
                                           const QString& NomeDestinatario, double IdLayout, double IdNotaFiscal,
                                           double IdEntidadeDestinatario)
{
    ArquivoExpedicao arquivo;
    arquivo.exibirLog = exibirLog;
    arquivo.numeroPedido = numeroPedido;
    arquivo.colunasPermitidas = colunasDadosExpedicao;
    arquivo.enviarArquivo = enviarEmailExpedicao;
    arquivo.semEnderecoZeraControle = true;
    arquivo.falhaComTextoDoErro = true;
    arquivo.numeroNuloComoZero = true;
    arquivo.FcontrolaExibicaoMSGExpedicao = FcontrolaExibicaoMSGExpedicao;
    try {
        arquivo.gerarArquivoLayoutExpedicao(Campos, NumeroDocumento, CodigoEmpresa, NomeDestinatario, IdLayout, IdNotaFiscal,
                                            IdEntidadeDestinatario);
    } catch (const std::exception& e) {
        // Nothing leaves the routine: the caller goes on with the next note.
        arquivo.FcontrolaExibicaoMSGExpedicao = 0;
        if (exibirLog)
            exibirLog(QString::fromUtf8(e.what()), QColor(Qt::red));
    }
    FcontrolaExibicaoMSGExpedicao = arquivo.FcontrolaExibicaoMSGExpedicao;
}

} // namespace torka::edoc::expedicao
