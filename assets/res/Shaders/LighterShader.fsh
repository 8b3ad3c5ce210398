// Land pictures of the land selection. "rate" (the quad's value) 0 draws the
// picture as it is; higher values brighten it toward white, keeping its
// transparency.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
varying float v_value;

void main()
{
    // Premultiplied texels: the added light is scaled by the coverage and
    // capped by it, so transparent parts stay transparent.
    vec4 color = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float rate = v_value;
    vec3 lit = color.rgb * (1.0 + rate) + vec3(0.4 * rate * color.a);
    gl_FragColor = vec4(min(lit, vec3(color.a)), color.a);
}
