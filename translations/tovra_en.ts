<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AppNotices</name>
    <message numerus="yes">
        <source>Both versions kept in “%1” and %n other document(s)</source>
        <translation>
            <numerusform>Both versions kept in “%1” and %n other document</numerusform>
            <numerusform>Both versions kept in “%1” and %n other documents</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DocumentListModel</name>
    <message numerus="yes">
        <source>%n words</source>
        <extracomment>A row&apos;s word count in the document list.</extracomment>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RelativeDateText</name>
    <message numerus="yes">
        <source>%nm ago</source>
        <comment>minutes</comment>
        <translation>
            <numerusform>%nm ago</numerusform>
            <numerusform>%nm ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%nh ago</source>
        <comment>hours</comment>
        <translation>
            <numerusform>%nh ago</numerusform>
            <numerusform>%nh ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%nd ago</source>
        <comment>days</comment>
        <translation>
            <numerusform>%nd ago</numerusform>
            <numerusform>%nd ago</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SpokenTimeLeft</name>
    <message numerus="yes">
        <source>%n minute(s) left</source>
        <translation>
            <numerusform>%n minute left</numerusform>
            <numerusform>%n minutes left</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TasksPanelController</name>
    <message numerus="yes">
        <source>%n words · %1</source>
        <extracomment>The open document&apos;s word count and age; English says &quot;words&quot; for every count.</extracomment>
        <translation>
            <numerusform>%n words · %1</numerusform>
            <numerusform>%n words · %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>days</source>
        <extracomment>The unit after the streak&apos;s number of days (the number is shown apart).</extracomment>
        <translation>
            <numerusform>day</numerusform>
            <numerusform>days</numerusform>
        </translation>
    </message>
</context>
</TS>
