<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Print_Form5</name>
    <message><source>Relatorio</source><translation>Report</translation></message>
    <message><source>&amp;Visualiza</source><translation>&amp;View</translation></message>
    <message><source>&amp;Imprime</source><translation>&amp;Print</translation></message>
    <message><source>&amp;Envia</source><translation>&amp;Send</translation></message>
    <message><source>&amp;Sair</source><translation>E&amp;xit</translation></message>
    <message><source>Exibir o relatório em vídeo</source><translation>View the report on video</translation></message>
    <message><source>Imprimir o relatório</source><translation>Print the report</translation></message>
    <message><source>Enviar E-mail</source><translation>Send E-mail</translation></message>
    <message><source>Fechar a janela</source><translation>Close the window</translation></message>
</context>
</TS>
