// PIX keys of a modality: typing, the exit check by the key's form in the central
// bank's directory (phone "+55" E.164, e-mail in lower case, CPF/CNPJ by check digits,
// random keys as lower-case UUIDs), and the posting rules of Bradesco, Itaú and
// Banrisul.
#include "finance/treasury/modalities/RegrasPix.h"

#include <gtest/gtest.h>

namespace torka::modalidades {
namespace {

using namespace tipo_chave;

QString Digita(const QString& tipo, const QString& teclas)
{
    QString campo;
    for (QChar t : teclas) {
        if (!TeclaAceita(tipo, t))
            continue;
        if (t == QChar(8))
            campo.chop(1);
        else
            campo = TextoAposTecla(tipo, campo + t);
    }
    return campo;
}

TEST(ChavePix, TypingAPhoneOrDocumentKey)
{
    EXPECT_EQ(Digita(Telefone, QStringLiteral("11")), QStringLiteral("+5511"));
    EXPECT_EQ(Digita(Telefone, QStringLiteral("1a1-9")), QStringLiteral("+55119"));
    EXPECT_EQ(Digita(Telefone, QStringLiteral("119") + QChar(8)), QStringLiteral("+5511"));
    EXPECT_EQ(Digita(CpfCnpj, QStringLiteral("529.982-247")), QStringLiteral("529982247"));
    EXPECT_EQ(Digita(CpfCnpj, QStringLiteral("12abc")), QStringLiteral("12abc"));  // alphanumeric CNPJ
    EXPECT_EQ(Digita(Email, QStringLiteral("A@b.c")), QStringLiteral("A@b.c"));
    EXPECT_EQ(TamanhoMaximoChave(Telefone), 14);
    EXPECT_EQ(TamanhoMaximoChave(Email), 77);
    EXPECT_EQ(TamanhoMaximoChave(CpfCnpj), 14);
    EXPECT_EQ(TamanhoMaximoChave(Aleatoria), 40);
    EXPECT_EQ(TamanhoMaximoChave(QString()), 40);
    EXPECT_EQ(IndiceTipoChave(QStringLiteral("05")), 4);
    EXPECT_EQ(TipoChaveDoIndice(0), Telefone);
    EXPECT_EQ(IndiceTipoChave(QString()), -1);
}

TEST(ChavePix, KeysByTheDirectorysForms)
{
    struct Caso {
        const QString& tipo;
        const char* chave;
        bool aceita;
        const char* guardada;
    } casos[] = {
        {Telefone, "+5561912345678", true, "+5561912345678"},
        {Telefone, "+556132345678", true, "+556132345678"},
        {Telefone, "+55619123456", false, nullptr},
        {Telefone, "61912345678", false, nullptr},
        {Telefone, "+5501912345678", false, nullptr},
        {Email, "Fulano.Silva@Empresa.com.br", true, "fulano.silva@empresa.com.br"},
        {Email, "fulano_silva+pix@empresa.com", true, "fulano_silva+pix@empresa.com"},
        {Email, "fulano.empresa.com", false, nullptr},
        {Email, "fulano@", false, nullptr},
        {Email, "ful ano@empresa.com", false, nullptr},
        {CpfCnpj, "529.982.247-25", true, "52998224725"},
        {CpfCnpj, "11222333000181", true, "11222333000181"},
        {CpfCnpj, "12.abc.345/01de-35", true, "12ABC34501DE35"},
        {CpfCnpj, "52998224724", false, nullptr},       // check digit
        {CpfCnpj, "529982247251", false, nullptr},      // 12 characters
        {Aleatoria, "B6295EE1-F054-47D1-9E90-EE57B74F60D9", true, "b6295ee1-f054-47d1-9e90-ee57b74f60d9"},
        {Aleatoria, "b6295ee1f05447d19e90ee57b74f60d9", false, nullptr},
        {Aleatoria, "b6295ee1-f054-47d1-9e90-ee57b74f60dg", false, nullptr},
        {DadosBancarios, "qualquer", true, "QUALQUER"},
    };
    for (const Caso& c : casos) {
        const QString chave = QString::fromUtf8(c.chave);
        EXPECT_EQ(!ConfereChave(c.tipo, chave).has_value(), c.aceita) << c.chave;
        if (c.guardada)
            EXPECT_EQ(NormalizaChave(c.tipo, chave), QString::fromUtf8(c.guardada)) << c.chave;
    }
    // An empty key passes the exit: posting asks for it.
    EXPECT_FALSE(ConfereChave(Email, QStringLiteral("  ")));
    EXPECT_EQ(*ConfereChave(Email, QStringLiteral("x")),
              QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
    EXPECT_EQ(*ConfereChave(CpfCnpj, QStringLiteral("123456789012")),
              QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
}

LinhaModalidade Pix(const char* modalidade, const char* tipo, const char* chave, const char* conta, const char* servico,
                    const char* qr = "")
{
    LinhaModalidade l;
    l.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), Variant(QLatin1String(modalidade)));
    l.Define(QStringLiteral("TIPO_CHAVE"), Variant(QLatin1String(tipo)));
    l.Define(QStringLiteral("CHAVE_PIX"), Variant(QString::fromUtf8(chave)));
    l.Define(QStringLiteral("TIPO_CONTA"), Variant(QLatin1String(conta)));
    l.Define(QStringLiteral("FINALIDADE_DOC"), Variant(QLatin1String(servico)));
    l.Define(QStringLiteral("PIX_QRCODE"), Variant(QLatin1String(qr)));
    return l;
}

TEST(ChavePix, Posting45BradescoAndItau)
{
    const QString bradesco = QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                                            "obrigatórios para a modalidade 45.\r\nFavor Verificar!");
    const QString itau = QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a "
                                        "modalidade 45.\r\nFavor Verificar!");
    const QString semChave = QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix.");
    struct Caso {
        FormaPix forma;
        LinhaModalidade linha;
        QString mensagem;
        const char* tipoConta;
    } casos[] = {
        {FormaPix::Bradesco, Pix("45", "02", "A@B.COM", "2", "20"), {}, "02"},
        {FormaPix::Bradesco, Pix("45", "02", "a@b.com", "03", "20"), {}, "03"},
        {FormaPix::Bradesco, Pix("45", "02", "a@b.com", "", "20"), {}, ""},   // no account type needed
        {FormaPix::Bradesco, Pix("45", "02", "", "1", "20"), semChave, "1"},
        {FormaPix::Bradesco, Pix("45", "", "", "1", "20"), bradesco, "01"},
        {FormaPix::Bradesco, Pix("45", "02", "a@b.com", "1", ""), bradesco, "01"},
        {FormaPix::Bradesco, Pix("45", "03", "529982247", "1", "20"),
         QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."), "1"},
        {FormaPix::Itau, Pix("45", "03", "52998224725", "2", "20"), {}, "02"},
        {FormaPix::Itau, Pix("45", "", "", "", "20"), itau, ""},
        {FormaPix::Itau, Pix("45", "01", "+5561912345678", "", ""), itau, ""},
        {FormaPix::Itau, Pix("45", "02", "", "2", "20"), semChave, "2"},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.linha.Texto(QStringLiteral("CHAVE_PIX")).toStdString());
        const Resultado r = RegrasPix45(c.linha, c.forma);
        EXPECT_EQ(r ? r->texto : QString(), c.mensagem);
        EXPECT_EQ(c.linha.Texto(QStringLiteral("TIPO_CONTA")), QLatin1String(c.tipoConta));
    }
    // The key is stored as the directory writes it.
    LinhaModalidade l = Pix("45", "02", "Fulano@Empresa.COM", "1", "20");
    ASSERT_FALSE(RegrasPix45(l, FormaPix::Bradesco));
    EXPECT_EQ(l.Texto(QStringLiteral("CHAVE_PIX")), QStringLiteral("fulano@empresa.com"));
}

TEST(ChavePix, Posting47AndBanrisulSave)
{
    LinhaModalidade l = Pix("47", "", "", "2", "20");
    EXPECT_EQ(RegrasPix47(l, FormaPix::Itau)->texto,
              QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor Verificar!"));
    EXPECT_EQ(l.Texto(QStringLiteral("TIPO_CONTA")), QStringLiteral("02"));
    l = Pix("47", "", "", "2", "20");
    EXPECT_EQ(RegrasPix47(l, FormaPix::Bradesco)->texto,
              QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
                             "47.\r\nFavor Verificar!"));
    l = Pix("47", "", "", "", "20", "00020126...");
    EXPECT_FALSE(RegrasPix47(l, FormaPix::Bradesco));

    const Resultado transferencia = RegrasPixBanrisul(Pix("41", "", "", "", ""), true);
    ASSERT_TRUE(transferencia);
    EXPECT_EQ(transferencia->forma, FormaMensagem::CaixaPix);
    EXPECT_EQ(transferencia->texto,
              QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
    EXPECT_FALSE(RegrasPixBanrisul(Pix("41", "", "", "", ""), false));
    EXPECT_FALSE(RegrasPixBanrisul(Pix("45", "05", "", "", ""), true));
    EXPECT_TRUE(RegrasPixBanrisul(Pix("45", "", "", "", ""), true)->texto.contains(QStringLiteral("\"Tipo PIX\"")));
    EXPECT_TRUE(RegrasPixBanrisul(Pix("45", "04", " ", "", ""), true)->texto.contains(QStringLiteral("\"CHAVE PIX\"")));
}

} // namespace
} // namespace torka::modalidades
