<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="reef" tilewidth="80" tileheight="80" tilecount="48" columns="8">
 <image source="tiles.png" width="640" height="480"/>
 <tile id="24">
  <properties>
    <property name="height" type="int" value="1"/>
    <property name="type" type="int" value="1"/>
    <property name="width" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
    <property name="height" type="int" value="1"/>
    <property name="type" type="int" value="2"/>
    <property name="width" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
    <property name="height" type="int" value="1"/>
    <property name="type" type="int" value="3"/>
    <property name="width" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
    <property name="height" type="int" value="1"/>
    <property name="type" type="int" value="4"/>
    <property name="width" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
    <property name="height" type="int" value="0"/>
    <property name="type" type="int" value="4"/>
    <property name="width" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
    <property name="height" type="int" value="2"/>
    <property name="type" type="int" value="5"/>
    <property name="width" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
    <property name="height" type="int" value="0"/>
    <property name="type" type="int" value="5"/>
    <property name="width" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
    <property name="height" type="int" value="2"/>
    <property name="type" type="int" value="6"/>
    <property name="width" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
    <property name="height" type="int" value="0"/>
    <property name="type" type="int" value="6"/>
    <property name="width" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
    <property name="height" type="int" value="0"/>
    <property name="type" type="int" value="6"/>
    <property name="width" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
    <property name="height" type="int" value="0"/>
    <property name="type" type="int" value="6"/>
    <property name="width" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
    <property name="height" type="int" value="2"/>
    <property name="type" type="int" value="7"/>
    <property name="width" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
    <property name="height" type="int" value="0"/>
    <property name="type" type="int" value="7"/>
    <property name="width" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
    <property name="height" type="int" value="0"/>
    <property name="type" type="int" value="7"/>
    <property name="width" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
    <property name="height" type="int" value="0"/>
    <property name="type" type="int" value="7"/>
    <property name="width" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
    <property name="height" type="int" value="1"/>
    <property name="type" type="int" value="8"/>
    <property name="width" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
    <property name="height" type="int" value="0"/>
    <property name="type" type="int" value="8"/>
    <property name="width" type="int" value="0"/>
  </properties>
 </tile>
</tileset>
